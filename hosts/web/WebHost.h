#pragma once
// The page around the game, as the C++ side sees it: host messages from the
// game (links), the store to be kept once the game has flushed it, the
// goodbye picture, the engine's log, and the trace the page's address can
// ask for.
#include <functional>
#include <string>
#include <vector>

#include "GameHost.h"
#include "eng/Audio.h"
#include "eng/Log.h"

namespace webhost {

// The game's host messages: store links and the feedback address open in a
// new tab once a grown-up has answered the gate; advertisements are not shown.
void receive(const std::string& json);

// The game flushed its store: the page copies the store's folder into the
// browser's storage.
void keepStore();

// The game ended: the page shows its goodbye picture and play-again button.
void showGoodbye();

// The game draws with the double-size pictures: the page fetches them (once)
// into `folder` of the program's files, then calls loorush_pictures_arrived.
// Until then the single-size ones are drawn.
void fetchDoubleSizePictures(const std::string& folder);

// With "?trace" in the page's address, each sound event goes to the console
// as "loorush audio: ..."; null otherwise.
std::function<void(const eng::AudioEvent&)> audioListener();

// With "?trace", each stage's hand as it starts goes to the console as
// "loorush hand: STAGE GESTURE X Y"; null otherwise.
std::function<void(const GameHost::HandStart&)> handListener();

// The pace the page's address asks for ("?pace=relaxed") for this visit; empty when none.
std::string askedPace();
// The pace an older page kept for every start ("" when none).
std::string formerPace();
// The browser asks for less motion (prefers-reduced-motion).
bool prefersReducedMotion();
// Asks the browser to keep the save for good (once; the grown-ups' corner opened).
void keepStoreForGood();

// The language the page's address asks for ("?lang=CODE", a shipped code) for
// this visit; empty when none.
std::string askedLanguage();
// The browser's languages, best first (navigator.languages).
std::vector<std::string> browserLanguages();
// The corner's language setting (a code or automatic): the page keeps a copy,
// to fetch that language's pictures before the next visit's game starts.
void keepCornerLanguage(const std::string& setting);

// Problems to the console as errors ("loorush: ..."); with "?trace", the
// other lines too ("loorush log: ...").
eng::LogSink logSink();

}  // namespace webhost
