#pragma once
// The loorush command line.
#include <optional>
#include <string>
#include <vector>

#include "OptionReader.h"
#include "eng/TextureCache.h"

// What draws the window: chosen by the machine, SDL's GL renderer, or our software canvas.
enum class RendererOption { Auto, Gl, Canvas };

struct Options {
    int width = 1024;  // drawing surface, pixels
    int height = 768;
    std::string dataDir;    // where store.json lives; empty: the user's default folder
    bool mute = false;      // no sound device, even in a window
    bool headless = false;  // no window, no sound device; needs a script
    bool fullscreen = false;
    std::string pace;       // how long each stage gives the child, normal or relaxed; "": the corner's, else normal
    bool keepOpen = false;  // a child cannot close the game: no close request, Exit asks the gate
    std::string language;   // a shipped language's code for this run; empty: the desktop's language
    RendererOption renderer = RendererOption::Auto;
    eng::PictureSet pictures = eng::PictureSet::Auto;  // the single- or double-size set, or by the window's size
    std::string script;                                // drive the game from this file
    std::optional<double> clock;                       // the wall clock's start (Unix seconds); none: real time
    std::string hostLog;                               // every host message, one JSON text a line
    std::string audioLog;                              // every audio-engine call, a line each
    std::string trace;                                 // a line each time the scene changes or a hand starts
    std::string linkLog;                               // each link the grown-ups' gate let through
    std::string log;                                   // the engine's log lines
    bool verbose = false;                              // every log line on standard error too, not only problems
};

using ParsedOptions = CommandLine<Options>;

// Parses the arguments after the program name. Checks every value and the
// combinations (--headless needs --script); touches no file.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The --help text: one line for each option, then the folders this run would
// use for the saved game and for the pictures and sounds.
std::string usageText(const std::string& dataFolder, const std::string& assetFolder);

// $XDG_DATA_HOME/loorush when that is an absolute path, else $HOME/.local/share/loorush;
// empty when neither is usable.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
