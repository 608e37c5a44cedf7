#pragma once

#include <cstddef>
#include <cstdint>

// A Lua 5.3 pattern read once into a list of items that the matcher
// (LuaPatternMatcher.h) walks without looking at the pattern text again: a
// byte, any byte, a set of bytes (a class or a bracket set as 256 bits), a
// run of literal bytes, %b, %f, a capture opening or closing, a position
// capture, a back-reference, the end anchor, the end. Lua checks a part of
// the pattern only when matching reaches it, so a malformed part becomes an
// error item in its place, which raises Lua's message when it is reached.

// One bit per byte value.
struct ByteSet {
    std::uint64_t words[4];

    bool has(unsigned char c) const { return (words[c >> 6] >> (c & 63)) & 1u; }
    void add(unsigned char c) { words[c >> 6] |= std::uint64_t(1) << (c & 63); }
};

// The sets of the class letters (%a, %d, %S ...), each made on first use with
// the C library's classification in the current locale, as Lua tests them.
// Lives in a userdata for as long as any compiled pattern points into it.
class PatternClasses {
public:
    // The set of "%letter", or null when the letter names no class.
    const ByteSet* find(unsigned char letter);

private:
    ByteSet sets_[22];
    std::uint32_t made_ = 0;
};

enum class PatternOp : std::uint8_t {
    Byte,      // first
    Any,       // '.'
    Set,       // set
    Text,      // count bytes of the pattern from at, none of them quantified
    Balance,   // %b first second
    Frontier,  // %f[set]
    Open,      // '(' of capture count
    Position,  // '()' as capture count
    Close,     // ')' of capture count
    BackRef,   // %1 .. %9: capture count
    AtEnd,     // '$' at the end of the pattern
    Done,
    Error,     // raises PatternError(count) when reached; first: a digit
};

enum class PatternRep : std::uint8_t { One, Star, Plus, Lazy, Optional };

enum class PatternError : std::uint8_t {
    EndsWithEscape,
    MissingBracket,
    BalanceArguments,
    FrontierBracket,
    CaptureIndex,
    NoOpenCapture,
    TooManyCaptures,
};

struct PatternItem {
    union {
        const ByteSet* set; // Set, Frontier
        std::size_t at;     // Text: offset in the pattern
    };
    std::uint32_t count;
    PatternOp op;
    PatternRep rep;
    unsigned char first;
    unsigned char second;
};

// Lua allows this many captures in one pattern.
constexpr unsigned maxPatternCaptures = 32;

class LuaPattern {
public:
    // Room a pattern needs.
    struct Size {
        std::size_t items = 0;
        std::size_t sets = 0;
    };

    // Reads pattern p of n bytes; a leading '^' anchors it when anchors is on
    // (string.gmatch reads it as a byte). Fills items and sets when they hold
    // what measure() says, and returns false without finishing otherwise.
    bool compile(const char* p, std::size_t n, bool anchors, PatternClasses& classes, PatternItem* items,
                 std::size_t itemRoom, ByteSet* sets, std::size_t setRoom);
    static Size measure(const char* p, std::size_t n, bool anchors);

    // Set by compile: the first item, whether the match is tried at the
    // first position only, the pattern text the Text items refer to, and
    // how many captures the pattern opens (a match passes every item, so it
    // has opened them all).
    const PatternItem* items = nullptr;
    bool anchored = false;
    const char* text = nullptr;
    unsigned captures = 0;
};

// The luaL_error format of the message Lua raises for an error item
// (CaptureIndex takes the capture's number).
const char* patternErrorFormat(PatternError error);
