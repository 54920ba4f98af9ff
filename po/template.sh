#!/usr/bin/env bash
# Writes the template of every word the game shows (English, from the code and
# the picture generators) to the file named, as xgettext reads them:
#   C++:    words::tr("..."), words::trCount("...", "...", n), words::mark("...")
#   Python: N_("...") in tools/assets/art
#   the menu entry's Name, GenericName, Comment, Keywords and action names, and
#   the AppStream metadata's name, summary and description (packaging/)
#   the web manifest's description (hosts/web/site/manifest.webmanifest)
# usage: po/template.sh OUT.pot
set -euo pipefail
out=${1:?usage: template.sh OUT.pot}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file --sort-by-file
        --package-name=loorush --msgid-bugs-address= --copyright-holder=)
xgettext "${common[@]}" --language=C++ --keyword=tr --keyword=mark --keyword=trCount:1,2 \
  -o "$out" $(git ls-files 'game/*.cpp' 'game/*.h' 'hosts/*.cpp')
xgettext "${common[@]}" --join-existing --language=Python --keyword=N_ -o "$out" \
  $(git ls-files 'tools/assets/art/*.py')
xgettext "${common[@]}" --join-existing --language=Desktop -o "$out" packaging/loorush.desktop.in
xgettext "${common[@]}" --join-existing --its=/usr/share/gettext/its/metainfo.its -o "$out" \
  packaging/loorush.metainfo.xml.in
# xgettext reads no JSON: the manifest's description is added as an entry of its own.
manifest=hosts/web/site/manifest.webmanifest
description=$(sed -n 's/^ *"description": "\(.*\)",$/\1/p' "$manifest")
[ -n "$description" ] || { echo "template.sh: no description in $manifest" >&2; exit 1; }
printf '#: %s\nmsgid "%s"\nmsgstr ""\n' "$manifest" "$description" | msgcat --use-first -o "$out" "$out" -
