#pragma once

#include <cstddef>

#include "script/ScriptWork.h"
#include "script/LuaPattern.h"

// Where a capture starts and how long it is; an open capture has length -1,
// a position capture -2.
struct PatternCapture {
    const char* start;
    std::ptrdiff_t length;
};

// Matches a compiled pattern against one subject by backtracking over an
// explicit list of pending choices and captures, charging every step to the
// meter: every item reached is a step (a test of a byte, a class or a set
// is one, however long the set was written), and a test that compares or
// scans bytes (a run of literal bytes, a back-reference, %b, a quantified
// item counting its repeats, skipping to a possible start) a step per byte. Like Lua, it raises "pattern too complex" when 200 would be
// pending at once. The first few choices are kept in the matcher, the rest
// in a userdata at the stack slot it pushes when it is made (pattern calls
// nest some 200 deep, so they keep little on the C stack). Plain data:
// errors and charges are longjmps through it.
class LuaPatternMatcher {
public:
    // Pushes one value, the slot of the choices that do not fit in it.
    LuaPatternMatcher(const LuaPattern& pattern, const char* subject, std::size_t length, ScriptWorkMeter& meter);
    LuaPatternMatcher(const LuaPatternMatcher&) = delete;
    LuaPatternMatcher& operator=(const LuaPatternMatcher&) = delete;

    // The end of a match of the whole pattern that starts at s, or null; the
    // captures of a match stay until the next call.
    const char* matchAt(const char* s);
    // The first position from s on where the first item can match, the end
    // of the subject when there is none (a match may still start there).
    const char* nextStart(const char* s);

    // Pushes capture i of the last match as Lua gives it: the text, the
    // position for a position capture, the whole match s..e for capture 0
    // of a pattern without captures. Raises "invalid capture index" and
    // "unfinished capture".
    void pushCapture(unsigned i, const char* s, const char* e);
    // Pushes every capture, or the whole match when there are none and s is
    // not null; returns how many.
    int pushCaptures(const char* s, const char* e);

private:
    // A capture opened or closed leaves nothing to undo: a back-reference and
    // the results read only what the items before them on the same path
    // wrote. Its frame stands for a level of Lua's recursion, which counts
    // towards "pattern too complex".
    enum class Pending : unsigned char { Capture, Optional, Greedy, Lazy };
    struct Frame {
        const char* at;
        std::size_t count;
        std::size_t item;
        Pending kind;
    };
    static constexpr int maxPending = 199;
    static constexpr int inlinePending = 16;

    void push(Pending kind, std::size_t item, const char* at, std::size_t count = 0);
    void spill();
    bool test(const PatternItem& item, const char* s) const;
    std::size_t repeats(const PatternItem& item, const char* s);
    const char* balanced(const PatternItem& item, const char* s);
    bool same(const char* s, const char* text, std::size_t length);
    bool backtrack(const char*& s, std::size_t& i);
    [[noreturn]] void raise(const PatternItem& item);

    const LuaPattern& pattern_;
    const char* subject_;
    const char* end_;
    ScriptWorkMeter& meter_;
    int depth_ = 0;
    int spillSlot_;
    Frame* frames_;
    PatternCapture captures_[maxPatternCaptures];
    Frame inlineFrames_[inlinePending];
};
