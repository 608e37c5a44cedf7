/*
 * Runs a compiled pattern against a subject without recursion. matchAt() walks the items in order,
 * and where an item could match in more than one way it pushes a frame; when a later item fails,
 * backtrack() resumes from the newest frame that still has another way. nextStart() lets a caller
 * skip positions where the first item cannot match, and after a successful matchAt() the
 * pushCapture functions turn the recorded captures into Lua values. Work is charged to the meter
 * along the way, and errors leave through luaL_error, so no code here relies on cleanup after a
 * call that may raise.
 */
#include "script/LuaPatternMatcher.h"

#include <cstdlib>
#include <cstring>

#include <lua.hpp>

namespace {

// Both marks are negative, so length >= 0 is enough to tell a capture whose text is complete.
constexpr std::ptrdiff_t openLength = -1;
constexpr std::ptrdiff_t positionLength = -2;
// Bytes a long scan covers between two charges.
constexpr std::size_t scanChunk = 65536;

// Where char is signed, bytes from 128 up would be negative and would neither equal item.first nor
// index a ByteSet correctly.
unsigned char byteAt(const char* s)
{
    return static_cast<unsigned char>(*s);
}

// Compares the distance left rather than forming q + scanChunk first, which could point beyond the
// subject.
const char* chunkEnd(const char* q, const char* end)
{
    return static_cast<std::size_t>(end - q) > scanChunk ? q + scanChunk : end;
}

} // namespace

LuaPatternMatcher::LuaPatternMatcher(const LuaPattern& pattern, const char* subject, std::size_t length,
                                     ScriptWorkMeter& meter)
    : pattern_(pattern), subject_(subject), end_(subject + length), meter_(meter), frames_(inlineFrames_)
{
    // The nil reserves a stack slot that spill() may later fill. Its absolute index stays right
    // while values are pushed above it, but the slot must not be removed while the matcher is in
    // use.
    lua_pushnil(meter.L);
    spillSlot_ = lua_gettop(meter.L);
}

// Reads the byte at s, so the caller checks s < end_ first. Only Byte, Any and Set items may come
// here; the default case relies on item.set being the live union member.
bool LuaPatternMatcher::test(const PatternItem& item, const char* s) const
{
    switch (item.op) {
    case PatternOp::Byte: return byteAt(s) == item.first;
    case PatternOp::Any: return true;
    default: return item.set->has(byteAt(s));
    }
}

// How many times item matches in a row from s on.
std::size_t LuaPatternMatcher::repeats(const PatternItem& item, const char* s)
{
    const char* q = s;
    while (q < end_) {
        const char* from = q;
        const char* stop = chunkEnd(q, end_);
        if (item.op == PatternOp::Any)
            q = stop;
        else if (item.op == PatternOp::Byte)
            while (q < stop && byteAt(q) == item.first)
                ++q;
        else
            while (q < stop && item.set->has(byteAt(q)))
                ++q;
        // Charged once per chunk, so a long scan reports as it goes: 100000 matching bytes are
        // charged as 65537 and then 34465. Stopping short of the chunk's end means a byte did not
        // match.
        meter_.add(static_cast<std::size_t>(q - from) + 1);
        if (q < stop)
            break;
    }
    return static_cast<std::size_t>(q - s);
}

// The end of the balanced text %bxy that starts at s, or null.
const char* LuaPatternMatcher::balanced(const PatternItem& item, const char* s)
{
    if (s >= end_ || byteAt(s) != item.first)
        return nullptr;
    std::size_t open = 1;
    for (const char* q = s + 1; q < end_;) {
        const char* from = q;
        const char* stop = chunkEnd(q, end_);
        for (; q < stop; ++q) {
            const unsigned char c = byteAt(q);
            // The closing byte is tested first, so that with equal delimiters the second one
            // closes instead of nesting. For %b() on "(a(b)c)" open goes 1, 2, 1, 0 and the result
            // is s + 7.
            if (c == item.second) {
                if (--open == 0) {
                    meter_.add(static_cast<std::size_t>(q - from) + 1);
                    return q + 1;
                }
            } else if (c == item.first) {
                ++open;
            }
        }
        meter_.add(static_cast<std::size_t>(q - from));
    }
    return nullptr;
}

// Whether the length bytes of text follow at s.
bool LuaPatternMatcher::same(const char* s, const char* text, std::size_t length)
{
    const auto room = static_cast<std::size_t>(end_ - s);
    // Comparing no more than what is left keeps the read inside the subject; a text longer than
    // that can then never reach k == length.
    const std::size_t n = length < room ? length : room;
    const std::size_t k = commonPrefixLength(s, text, n);
    meter_.add(k);
    return k == length;
}

void LuaPatternMatcher::push(Pending kind, std::size_t item, const char* at, std::size_t count)
{
    // Nothing after luaL_error runs, so the meter is flushed before it.
    if (depth_ == maxPending) {
        meter_.flush();
        luaL_error(meter_.L, "pattern too complex");
    }
    // Once spilled, frames_ stays on the userdata, even when depth_ falls and later passes
    // inlinePending again.
    if (depth_ == inlinePending && frames_ == inlineFrames_)
        spill();
    frames_[depth_++] = Frame{at, count, item, kind};
}

// Moves the choices to room for all that may be pending, kept alive by the
// matcher's stack slot.
void LuaPatternMatcher::spill()
{
    lua_State* L = meter_.L;
    // The new userdata is on top of the stack until lua_replace pops it into the reserved slot.
    // frames_ changes last, so an allocation error leaves it on the inline frames.
    auto* frames = static_cast<Frame*>(lua_newuserdata(L, sizeof(Frame) * maxPending));
    std::memcpy(frames, inlineFrames_, sizeof(Frame) * static_cast<std::size_t>(depth_));
    lua_replace(L, spillSlot_);
    frames_ = frames;
}

void LuaPatternMatcher::raise(const PatternItem& item)
{
    meter_.flush();
    const auto error = static_cast<PatternError>(item.count);
    if (error == PatternError::CaptureIndex)
        luaL_error(meter_.L, patternErrorFormat(error), item.first - '0');
    else
        luaL_error(meter_.L, patternErrorFormat(error));
    std::abort(); // luaL_error does not return
}

// Takes the latest choice still open; false when none is left.
bool LuaPatternMatcher::backtrack(const char*& s, std::size_t& i)
{
    while (depth_ > 0) {
        // The frame is changed in place and stays pending while it has more ways to offer; it is
        // dropped once it is used up.
        Frame& f = frames_[depth_ - 1];
        const PatternItem& item = pattern_.items[f.item];
        switch (f.kind) {
        case Pending::Capture:
            break;
        case Pending::Optional: // the item matched; now without it
            s = f.at;
            i = f.item + 1;
            --depth_;
            return true;
        case Pending::Greedy: // one repeat fewer
            // For "a*a" on "aaa" the frame starts with count 3 and the second item fails at the
            // end. Count drops to 2, s moves to offset 2, and the last 'a' matches there. Plus
            // stops at one repeat, Star at none.
            if (f.count > (item.rep == PatternRep::Plus ? 1u : 0u)) {
                --f.count;
                s = f.at + f.count;
                i = f.item + 1;
                return true;
            }
            break;
        case Pending::Lazy: // one repeat more
            meter_.add(1);
            // f.at is the end of the repeats taken so far. For "a-b" on "aab" it moves from 0 to 1
            // to 2, where 'b' matches.
            if (f.at < end_ && test(item, f.at)) {
                s = ++f.at;
                i = f.item + 1;
                return true;
            }
            break;
        }
        --depth_;
    }
    return false;
}

const char* LuaPatternMatcher::matchAt(const char* s)
{
    // Frames left from an earlier match are dropped; captures_ needs no clearing, since items
    // write a capture before it is read.
    depth_ = 0;
    std::size_t i = 0;
    for (;;) {
        const PatternItem& item = pattern_.items[i];
        if (item.op == PatternOp::Done)
            return s;
        meter_.add(1);
        bool ok = true;
        switch (item.op) {
        case PatternOp::Byte:
        case PatternOp::Any:
        case PatternOp::Set: {
            const bool hit = s < end_ && test(item, s);
            switch (item.rep) {
            case PatternRep::One:
                ok = hit;
                if (hit)
                    ++s;
                break;
            case PatternRep::Optional:
                // The frame keeps the position before the byte, from which backtrack() goes on
                // without it. With no hit there is only one way, so nothing is pushed.
                if (hit)
                    push(Pending::Optional, i, s++);
                break;
            case PatternRep::Star:
            case PatternRep::Plus:
                if (hit) {
                    // The byte at s has already been tested, so counting starts after it and k is
                    // at least 1, as Plus requires.
                    const std::size_t k = 1 + repeats(item, s + 1);
                    push(Pending::Greedy, i, s, k);
                    s += k;
                } else {
                    ok = item.rep == PatternRep::Star;
                }
                break;
            case PatternRep::Lazy:
                // Goes on with no repeats at first, leaving s where it is; a frame is worth
                // keeping only if one repeat is possible.
                if (hit)
                    push(Pending::Lazy, i, s);
                break;
            }
            break;
        }
        case PatternOp::Text:
            ok = same(s, pattern_.text + item.at, item.count);
            if (ok)
                s += item.count;
            break;
        case PatternOp::Balance: {
            const char* e = balanced(item, s);
            ok = e != nullptr;
            if (ok)
                s = e;
            break;
        }
        case PatternOp::Frontier: {
            // Outside the subject both neighbours count as a zero byte. For %f[%a] on "1ab",
            // offset 1 passes because '1' is outside the set and 'a' inside; offset 2 fails
            // because 'a' comes before it.
            const unsigned char before = s == subject_ ? 0 : byteAt(s - 1);
            const unsigned char at = s < end_ ? byteAt(s) : 0;
            ok = !item.set->has(before) && item.set->has(at);
            break;
        }
        case PatternOp::Open:
        case PatternOp::Position:
            push(Pending::Capture, i, s);
            captures_[item.count] = {s, item.op == PatternOp::Open ? openLength : positionLength};
            break;
        case PatternOp::Close:
            push(Pending::Capture, i, s);
            captures_[item.count].length = s - captures_[item.count].start;
            break;
        case PatternOp::BackRef: {
            // A position has no text: it never matches.
            const PatternCapture& c = captures_[item.count];
            // An empty capture has length 0 and matches anywhere without moving s.
            ok = c.length >= 0 && same(s, c.start, static_cast<std::size_t>(c.length));
            if (ok)
                s += c.length;
            break;
        }
        case PatternOp::AtEnd:
            ok = s == end_;
            break;
        case PatternOp::Error:
            raise(item);
        case PatternOp::Done:
            break;
        }
        // i moves on before the check because backtrack() replaces both s and i with those of the
        // resumed choice.
        ++i;
        if (!ok && !backtrack(s, i))
            return nullptr;
    }
}

const char* LuaPatternMatcher::nextStart(const char* s)
{
    const PatternItem& first = pattern_.items[0];
    // An item that may match nothing allows a match at any position, so no byte can be skipped.
    if (first.rep != PatternRep::One && first.rep != PatternRep::Plus)
        return s;
    const char* q = s;
    switch (first.op) {
    case PatternOp::Byte:
    case PatternOp::Text: {
        // For a Text item only the first byte is searched; matchAt() still has to compare the
        // rest.
        const char c = first.op == PatternOp::Byte ? static_cast<char>(first.first) : pattern_.text[first.at];
        const void* hit = std::memchr(s, c, static_cast<std::size_t>(end_ - s));
        q = hit ? static_cast<const char*>(hit) : end_;
        break;
    }
    case PatternOp::Set:
        while (q < end_ && !first.set->has(byteAt(q)))
            ++q;
        break;
    default:
        return s;
    }
    meter_.add(static_cast<std::size_t>(q - s));
    return q;
}

void LuaPatternMatcher::pushCapture(unsigned i, const char* s, const char* e)
{
    lua_State* L = meter_.L;
    // Index 0 gets here only when the pattern has no captures, and then stands for the whole
    // match. The message counts from 1, hence i + 1.
    if (i >= pattern_.captures) {
        if (i != 0) {
            meter_.flush();
            luaL_error(L, "invalid capture index %%%d", int(i + 1));
        }
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
        return;
    }
    const PatternCapture& c = captures_[i];
    if (c.length == openLength) {
        meter_.flush();
        luaL_error(L, "unfinished capture");
    }
    // Lua positions count from 1: a capture 3 bytes into the subject gives 4.
    if (c.length == positionLength)
        lua_pushinteger(L, static_cast<lua_Integer>(c.start - subject_) + 1);
    else
        lua_pushlstring(L, c.start, static_cast<std::size_t>(c.length));
}

int LuaPatternMatcher::pushCaptures(const char* s, const char* e)
{
    // A null s with no captures pushes nothing and returns 0.
    const unsigned n = pattern_.captures == 0 && s ? 1 : pattern_.captures;
    luaL_checkstack(meter_.L, int(n), "too many captures");
    for (unsigned i = 0; i < n; ++i)
        pushCapture(i, s, e);
    return int(n);
}
