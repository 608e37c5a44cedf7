#pragma once

// Shared checks of the JSON forms: key sets, text round trips and required keys.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace jsontest {

using json = nlohmann::json;
using Keys = std::set<std::string>;

inline Keys keysOf(const json& j)
{
    Keys keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.insert(it.key());
    return keys;
}

template <class T>
json toJson(const T& value)
{
    json j;
    to_json(j, value);
    return j;
}

// Written, dumped, parsed, read into a fresh object and written again: the
// two texts must be the same. Returns the object read back.
template <class T>
T expectStableText(const T& filled)
{
    const std::string text = toJson(filled).dump();
    T fresh;
    from_json(json::parse(text), fresh);
    EXPECT_EQ(toJson(fresh).dump(), text);
    return fresh;
}

// Erasing any one key (but those the reader skips in this state) makes the
// read fail with the library's error: by default out-of-range 403 naming the
// key; a reader that fetches a missing key as null fails converting it
// (302); a key listed in errors fails with its own error.
template <class T>
void expectEveryKeyRequired(const json& written, const Keys& notRead = Keys(), int error = 403,
                            const std::map<std::string, int>& errors = {})
{
    for (const std::string& key : keysOf(written)) {
        if (notRead.count(key))
            continue;
        const auto listed = errors.find(key);
        const int expected = listed == errors.end() ? error : listed->second;
        json copy = written;
        copy.erase(key);
        T fresh;
        try {
            from_json(copy, fresh);
            ADD_FAILURE() << "reading without \"" << key << "\" succeeded";
        } catch (const json::exception& e) {
            EXPECT_EQ(e.id, expected) << key << ": " << e.what();
            const std::string what = e.what();
            if (expected == 403) {
                EXPECT_EQ(what, "[json.exception.out_of_range.403] key '" + key + "' not found at " + key);
            } else if (expected == 302) {
                EXPECT_NE(what.find(", but is null at " + key), std::string::npos) << key << ": " << what;
            }
        }
    }
}

// The JSON library's exception id raised by f, or 0.
inline int jsonErrorId(const std::function<void()>& f)
{
    try {
        f();
    } catch (const json::exception& e) {
        return e.id;
    }
    return 0;
}

// The dumped text (dump(4)) of j must equal the golden file at path (from the
// source root). With SPANWORK_WRITE_GOLDEN set, the file is written instead.
inline void expectGoldenText(const std::string& path, const json& j)
{
    const std::string file = std::string(SPANWORK_SOURCE_DIR) + "/" + path;
    const std::string text = j.dump(4) + "\n";
    if (std::getenv("SPANWORK_WRITE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << text;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << file;
}

} // namespace jsontest
