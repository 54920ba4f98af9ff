# Loo Rush — convenience wrapper around CMake.
#   make run      install what is missing, build, play in a window
#   make test     install what is missing, build, run every test
#   make format   put the C++ files in the style of .clang-format
#   make install  the game below PREFIX (default /usr/local), honouring DESTDIR
#   make package  a Debian package of the game in build/release/package/
#   make web      the browser version, as a static site in build/web/site
SHELL := /bin/bash
# Only what is done is said: no "Entering directory" from the makes below this one.
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build/release
ASAN_DIR  := build/asan
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

PACKAGES := g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libjansson-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
            libfontconfig-dev libasound2-dev fonts-liberation fonts-comfortaa fontconfig xvfb xauth gettext
FUZZ_PACKAGES := clang libclang-rt-dev
ASSET_PACKAGES := python3 librsvg2-bin sox libsox-fmt-all vorbis-tools ffmpeg fonts-comfortaa fontconfig gettext
BENCH_PACKAGES := love xdotool
FORMAT_PACKAGES := clang-format
# What makes the Debian package: dpkg-shlibdeps, and file to find the programs.
PACKAGE_TOOLS := dpkg-dev file
# What the tests measure sound with, check the package with, and drive and
# look at a real window with (in a desktop of a window manager).
TEST_PACKAGES := ffmpeg $(PACKAGE_TOOLS) lintian desktop-file-utils appstream xdotool x11-utils openbox python3 xdg-utils wmctrl
PREFIX ?= /usr/local

.PHONY: deps asset-deps bench-deps test-deps package-deps configure game build test run install package asan-test assets po bench loudness clean soak fuzz fuzz-smoke format format-check hostile
WEB_PACKAGES := emscripten dpkg-dev cmake make fonts-liberation fonts-comfortaa pngquant gettext
# The three browser engines the page is tested in, all Debian's, under Xvfb.
WEB_TEST_PACKAGES := chromium firefox-esr webkit2gtk-driver xvfb xauth openbox x11-utils pulseaudio $(if $(shell command -v npm),,nodejs npm)
.PHONY: web web-deps web-serve web-test web-test-webkit web-bench web-test-deps

# Installs the Debian packages the project needs (as root), or prints the command.
define install_packages
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Run: sudo apt-get update && sudo apt-get install -y --no-install-recommends$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install_packages,$(PACKAGES))

asset-deps:
	$(call install_packages,$(ASSET_PACKAGES))

bench-deps:
	$(call install_packages,$(BENCH_PACKAGES))

test-deps:
	$(call install_packages,$(TEST_PACKAGES))

package-deps:
	$(call install_packages,$(PACKAGE_TOOLS))

configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake --preset release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build test-deps
	ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure

# The game alone: the program and what is installed with it, none of the
# tests, benchmarks or fuzzers.
game: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target game

run: game
	$(BUILD_DIR)/hosts/desktop/loorush $(ARGS)

# The game below PREFIX (default /usr/local), inside DESTDIR when one is given.
install: game
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package, written to $(BUILD_DIR)/package/.
package: game package-deps
	cd $(BUILD_DIR) && cpack

asan-test: deps test-deps
	@[ -f $(ASAN_DIR)/CMakeCache.txt ] || cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

assets: asset-deps
	bash tools/assets/build.sh

# The template of the game's words from the code, merged into every language's catalogue.
po: asset-deps
	bash po/template.sh po/loorush.pot
	for lang in $$(grep -v '^#' po/LINGUAS); do msgmerge --quiet --update --no-fuzzy-matching --backup=none po/$$lang.po po/loorush.pot; done

bench: build bench-deps
	bash bench/run.sh $(BUILD_DIR)

# The mix as heard: a scripted game (its start, a won drying stage, a wrong
# sort, a won tissue stage) captured through SDL's disk audio driver and
# measured by EBU R128; prints the figures and checks the goals.
loudness: build test-deps
	$(BUILD_DIR)/tests/scenario_tests --gtest_filter='SoundCaptureTest.*LoudnessGoals'

# The long soak: random and mixed hands for SOAK_STAGES stages each under the
# address and undefined-behaviour sanitizers (the soak preset, an optimised
# build of its own), then the perfect bot at both window sizes and the idle
# one (figures in docs/figures.md).
SOAK_DIR := build/soak
SOAK_STAGES ?= 5000
SOAK_BOT = $(SOAK_DIR)/tools/bot/loorush-bot
soak: deps
	@[ -f $(SOAK_DIR)/CMakeCache.txt ] || cmake --preset soak
	cmake --build --preset soak -j $(JOBS)
	time $(SOAK_BOT) --policy random --stages $(SOAK_STAGES) --seed 1
	time $(SOAK_BOT) --policy mixed --stages $(SOAK_STAGES) --seed 2
	time $(SOAK_BOT) --policy perfect --stages 400 --window 1024x768
	time $(SOAK_BOT) --policy perfect --stages 400 --window 1280x720
	time $(SOAK_BOT) --policy idle --stages 30

# libFuzzer on the script reader and the store loader, FUZZ_SECONDS each, in
# a clang build of its own (the fuzz preset); fuzz-smoke is the short run CI makes.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 600
fuzz: deps
	$(call install_packages,$(FUZZ_PACKAGES))
	@[ -f $(FUZZ_DIR)/CMakeCache.txt ] || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash tools/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=20

# The hostile run against the built programs (tests/hostile): damaged saves,
# kills while saving, bad command lines, odd displays and asset folders, links;
# a fault found is a line each and exit 1. HOSTILE_KILLS runs of each program
# killed at random (figures in docs/hostile.md).
HOSTILE_KILLS ?= 300
hostile: build test-deps
	python3 tests/hostile/run.py --build $(BUILD_DIR) --kills $(HOSTILE_KILLS) --jobs 3

# The project's own C++ files, as git knows them.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	$(call install_packages,$(FORMAT_PACKAGES))
	clang-format -i $(CXX_FILES)
# Fails, naming each line, when a file is not in the style.
format-check:
	$(call install_packages,$(FORMAT_PACKAGES))
	clang-format --dry-run -Werror $(CXX_FILES)

# The browser version: the libraries built once from Debian's source packages
# (build/web/deps), then the game and its site (build/web/site).
WEB_DIR ?= build/web
WEB_SITE := $(WEB_DIR)/site
web-deps:
	$(call install_packages,$(WEB_PACKAGES))
	JOBS=$(JOBS) bash hosts/web/build-deps.sh $(WEB_DIR)/deps
web: web-deps
	@[ -f $(WEB_DIR)/game/CMakeCache.txt ] || emcmake cmake -S . -B $(WEB_DIR)/game -DCMAKE_BUILD_TYPE=Release \
	  -DLOORUSH_BUILD_TESTS=OFF -DLOORUSH_WEB_DEPS=$(abspath $(WEB_DIR)/deps/prefix) -DLOORUSH_WEB_SITE=$(abspath $(WEB_SITE))
	cmake --build $(WEB_DIR)/game -j $(JOBS)
web-test-deps:
	$(call install_packages,$(WEB_TEST_PACKAGES))
	cd tests/web && npm ci --no-audit --no-fund
web-serve: web web-test-deps
	node tests/web/server.mjs $(WEB_SITE) 8080
# In Debian's chromium and firefox-esr (a test file each, side by side),
# beside the desktop program's pictures of the same moments. WebKitGTK's file
# runs alone with make web-test-webkit: it still fails now and then (a reload
# that never starts the game, a lost tap), so it stays out of CI until traced.
WEB_TEST_FILES = $(filter-out webkit.test.mjs,$(notdir $(wildcard tests/web/*.test.mjs)))
web-test: game web web-test-deps
	cd tests/web && LOORUSH_WEB_SITE=$(abspath $(WEB_SITE)) LOORUSH_DESKTOP=$(abspath $(BUILD_DIR))/hosts/desktop/loorush \
	  node --test --test-reporter=tap --test-timeout=600000 $(WEB_TEST_FILES)
web-test-webkit: game web web-test-deps
	cd tests/web && LOORUSH_WEB_SITE=$(abspath $(WEB_SITE)) LOORUSH_DESKTOP=$(abspath $(BUILD_DIR))/hosts/desktop/loorush \
	  node --test --test-reporter=tap --test-timeout=600000 webkit.test.mjs
web-bench: web web-test-deps
	cd tests/web && LOORUSH_WEB_SITE=$(abspath $(WEB_SITE)) node bench.mjs

clean:
	rm -rf build
