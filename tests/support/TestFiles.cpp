/*
 * Gives tests temporary folders, whole-file reads and writes, and a flat view of a store's JSON,
 * in which each value is turned back into text so that tests can compare plain strings.
 */
#include "TestFiles.h"

#include <jansson.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir(const std::string& base) {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string folder = !base.empty() ? base : tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::string pattern = folder + "/loorush-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = buf.data();
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::map<std::string, std::string> storeMembers(const std::string& storeText) {
    std::map<std::string, std::string> members;
    json_t* root = json_loads(storeText.c_str(), 0, nullptr);
    // Text that does not parse gives a null root, which fails this test and which json_decref
    // accepts.
    if (json_is_object(root)) {
        const char* key = nullptr;
        json_t* value = nullptr;
        json_object_foreach(root, key, value) {
            // Without JSON_ENCODE_ANY only arrays and objects could be dumped, not a bare true or
            // 5.
            char* text = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
            members[key] = text ? text : "";
            std::free(text);
        }
    }
    json_decref(root);
    return members;
}
