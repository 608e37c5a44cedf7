/*
 * Turns the text of a Lua pattern into a flat list of PatternItems, together with the ByteSets its
 * bracket sets need. The same reader runs twice: measure() gives it no room, so it only counts,
 * and compile() runs it again with room of that size and writes. Both passes take the same
 * branches for the same text and anchors flag, which is why the counts fit. A malformed part does
 * not make a pass fail; it becomes a final Error item. The items point into the caller's sets and
 * the shared PatternClasses, so both must outlive them.
 */
#include "script/LuaPattern.h"

#include <cctype>
#include <cstring>

namespace {

// The class letters in the order of PatternClasses' sets; the complement of
// each (the upper-case letter) follows all eleven.
const char classLetters[] = "acdglpsuwxz";
// An index of classCount or more means a complement, so PatternClasses needs two sets per letter,
// 22 in all.
constexpr int classCount = 11;

// The place of a class letter among the sets, or -1 for a byte that names no class. Lower-case
// letters give 0 to 10 and upper-case ones 11 to 21: 'd' gives 2 and 'D' gives 2 + 11 = 13.
int classIndex(unsigned char letter)
{
    const int lower = std::tolower(letter);
    // strchr also finds the terminating zero of classLetters, so a zero byte is turned away first;
    // otherwise it would pass for a class.
    const char* at = lower != 0 ? std::strchr(classLetters, lower) : nullptr;
    if (!at)
        return -1;
    return int(at - classLetters) + (std::islower(letter) ? 0 : classCount);
}

bool inClass(int c, int lower)
{
    // c must lie in 0 to 255, which the <cctype> functions accept; a negative char would not do.
    // lower has passed classIndex, so 'z' is the only letter left for the default.
    switch (lower) {
    case 'a': return std::isalpha(c) != 0;
    case 'c': return std::iscntrl(c) != 0;
    case 'd': return std::isdigit(c) != 0;
    case 'g': return std::isgraph(c) != 0;
    case 'l': return std::islower(c) != 0;
    case 'p': return std::ispunct(c) != 0;
    case 's': return std::isspace(c) != 0;
    case 'u': return std::isupper(c) != 0;
    case 'w': return std::isalnum(c) != 0;
    case 'x': return std::isxdigit(c) != 0;
    default: return c == 0; // 'z'
    }
}

void addAll(ByteSet& to, const ByteSet& from)
{
    for (int w = 0; w < 4; ++w)
        to.words[w] |= from.words[w];
}

PatternItem makeItem(PatternOp op, PatternRep rep = PatternRep::One, std::uint32_t count = 0)
{
    PatternItem item;
    // at shares its storage with set, so an item that needs a set gets it assigned after this.
    item.at = 0;
    item.count = count;
    item.op = op;
    item.rep = rep;
    item.first = 0;
    item.second = 0;
    return item;
}

// One reading of a pattern: with items null it only counts what the pattern
// needs; otherwise it writes them, and stops when the room runs out. Literal
// bytes that follow each other in the pattern text and carry no quantifier
// become one Text item.
class PatternReader {
public:
    PatternReader(const char* p, std::size_t n, PatternClasses* classes, PatternItem* items, std::size_t itemRoom,
                  ByteSet* sets, std::size_t setRoom)
        : p_(p), n_(n), classes_(classes), items_(items), itemRoom_(itemRoom), sets_(sets), setRoom_(setRoom)
    {
    }

    // False when the room ran out.
    bool read(bool anchors, bool& anchored);

    std::size_t itemCount() const { return itemCount_; }
    std::size_t setCount() const { return setCount_; }
    unsigned captureCount() const { return captures_; }

private:
    bool emit(const PatternItem& item);
    bool flushRun();
    bool literal(std::size_t offset);
    bool fail(PatternError error, unsigned char digit = 0);
    // The set of the bracket class at pos ('['); after is the position after
    // its ']', or 0 when the pattern ends first. Null set while counting.
    bool bracket(std::size_t pos, const ByteSet*& set, std::size_t& after);
    void fillBracket(ByteSet& set, std::size_t from, std::size_t close) const;
    bool writing() const { return items_ != nullptr; }

    const char* p_;
    std::size_t n_;
    PatternClasses* classes_;
    PatternItem* items_;
    std::size_t itemRoom_;
    ByteSet* sets_;
    std::size_t setRoom_;
    std::size_t itemCount_ = 0;
    std::size_t setCount_ = 0;
    // The pending literal run: runLength_ bytes of the pattern from runStart_, not emitted yet.
    // Any other item has to call flushRun() before its own emit(), or it would overtake these
    // bytes in the list.
    std::size_t runStart_ = 0;
    std::uint32_t runLength_ = 0;
    unsigned captures_ = 0;
};

// Cannot fail while counting. While writing, it refuses an item before storing past itemRoom_, and
// read() passes that false on to its caller.
bool PatternReader::emit(const PatternItem& item)
{
    if (writing()) {
        if (itemCount_ == itemRoom_)
            return false;
        items_[itemCount_] = item;
    }
    ++itemCount_;
    return true;
}

bool PatternReader::flushRun()
{
    if (runLength_ == 0)
        return true;
    PatternItem item = makeItem(PatternOp::Text, PatternRep::One, runLength_);
    // A lone byte is kept in the item itself; a longer run keeps only its offset and is read from
    // the pattern text during matching.
    if (runLength_ == 1) {
        item.op = PatternOp::Byte;
        item.first = static_cast<unsigned char>(p_[runStart_]);
    } else {
        item.at = runStart_;
    }
    runLength_ = 0;
    return emit(item);
}

// Adds the byte at offset to the run if it directly follows it in the pattern text, and otherwise
// starts a new run. In "a%.b" the 'a' is at 0 and the escaped '.' at 2, so 'a' is flushed alone;
// 'b' at 3 then follows 2 + 1, giving a Text item of two bytes from offset 2.
bool PatternReader::literal(std::size_t offset)
{
    if (runLength_ > 0 && runStart_ + runLength_ == offset && runLength_ < UINT32_MAX) {
        ++runLength_;
        return true;
    }
    if (!flushRun())
        return false;
    runStart_ = offset;
    runLength_ = 1;
    return true;
}

// Ends the list with an Error item. The run is flushed first because the literal bytes before the
// bad part must match before its message may be raised. read() returns right after this, so no
// Done follows; the matcher never gets past an Error item.
bool PatternReader::fail(PatternError error, unsigned char digit)
{
    if (!flushRun())
        return false;
    PatternItem item = makeItem(PatternOp::Error, PatternRep::One, static_cast<std::uint32_t>(error));
    item.first = digit;
    return emit(item);
}

// Builds the set from the bytes in [from, close), without the brackets and a leading '^';
// bracket() does the complement afterwards. bracket() also steps over escapes in pairs, so a '%'
// here has its partner before close.
void PatternReader::fillBracket(ByteSet& set, std::size_t from, std::size_t close) const
{
    set = ByteSet{};
    for (std::size_t k = from; k < close;) {
        const auto c = static_cast<unsigned char>(p_[k]);
        if (c == '%') {
            // An escape never ends the body: it takes the byte after it.
            const auto letter = static_cast<unsigned char>(p_[k + 1]);
            // find() returns null for a byte that names no class, and the byte then stands for
            // itself: %] adds ']'.
            if (const ByteSet* cls = classes_->find(letter))
                addAll(set, *cls);
            else
                set.add(letter);
            k += 2;
        } else if (k + 2 < close && p_[k + 1] == '-') {
            // A range needs a byte on both sides of '-' within the body. "[a-c]" has close at 4
            // and k at 1, so 1 + 2 < 4 and a, b, c are added; in "[a-]" close is 3, and both 'a'
            // and '-' are plain members. A range whose last byte is below its first adds nothing.
            const auto last = static_cast<unsigned char>(p_[k + 2]);
            // v is wider than a byte so that the loop ends when last is 255.
            for (unsigned v = c; v <= last; ++v)
                set.add(static_cast<unsigned char>(v));
            k += 3;
        } else {
            set.add(c);
            ++k;
        }
    }
}

bool PatternReader::bracket(std::size_t pos, const ByteSet*& set, std::size_t& after)
{
    std::size_t from = pos + 1;
    const bool negate = from < n_ && p_[from] == '^';
    if (negate)
        ++from;
    // The first byte belongs to the set even when it is ']'; '%' takes the
    // next byte along.
    std::size_t j = from;
    // Each turn consumes one member before looking for ']'. In "[]]" the body starts at 1, the
    // first ']' is consumed, and the one at 2 closes the set, so after is 3. "[]" runs out of
    // pattern instead and reports 0, which no closed set can give.
    for (;;) {
        if (j >= n_) {
            after = 0;
            set = nullptr;
            return true;
        }
        const char c = p_[j++];
        if (c == '%' && j < n_)
            ++j;
        if (j < n_ && p_[j] == ']')
            break;
    }
    after = j + 1;
    set = nullptr;
    // The set is counted but not built, so classes_ may be null in this pass. A set without its
    // ']' has returned above and takes no room in either pass.
    if (!writing()) {
        ++setCount_;
        return true;
    }
    if (setCount_ == setRoom_)
        return false;
    ByteSet& made = sets_[setCount_++];
    fillBracket(made, from, j);
    if (negate)
        for (std::uint64_t& w : made.words)
            w = ~w;
    set = &made;
    return true;
}

PatternRep quantifier(char c)
{
    switch (c) {
    case '*': return PatternRep::Star;
    case '+': return PatternRep::Plus;
    case '-': return PatternRep::Lazy;
    case '?': return PatternRep::Optional;
    default: return PatternRep::One;
    }
}

// Each turn of the loop looks at the byte at pos, adds one item or one literal byte, and moves pos
// past what it used. It ends with Done at the end of the text or with the first Error item. False
// means only that the room ran out, not that the pattern is malformed.
bool PatternReader::read(bool anchors, bool& anchored)
{
    std::size_t pos = 0;
    anchored = anchors && n_ > 0 && p_[0] == '^';
    if (anchored)
        pos = 1;
    // open is a stack of the captures still waiting for ')', so that a ')' closes the innermost
    // one. It cannot overflow, since captures_ is checked against the same limit before each push.
    unsigned open[maxPatternCaptures];
    unsigned openCount = 0;
    bool closed[maxPatternCaptures] = {};
    for (;;) {
        if (pos == n_)
            return flushRun() && emit(makeItem(PatternOp::Done));
        const char c = p_[pos];
        if (c == '(') {
            if (!flushRun())
                return false;
            if (captures_ == maxPatternCaptures)
                return fail(PatternError::TooManyCaptures);
            if (pos + 1 < n_ && p_[pos + 1] == ')') {
                closed[captures_] = true;
                if (!emit(makeItem(PatternOp::Position, PatternRep::One, captures_++)))
                    return false;
                pos += 2;
            } else {
                open[openCount++] = captures_;
                if (!emit(makeItem(PatternOp::Open, PatternRep::One, captures_++)))
                    return false;
                ++pos;
            }
            continue;
        }
        if (c == ')') {
            if (openCount == 0)
                return fail(PatternError::NoOpenCapture);
            const unsigned k = open[--openCount];
            closed[k] = true;
            if (!flushRun() || !emit(makeItem(PatternOp::Close, PatternRep::One, k)))
                return false;
            ++pos;
            continue;
        }
        // Only a '$' in the last place is an anchor; elsewhere, as in "a$b", it falls through and
        // is read as a literal byte.
        if (c == '$' && pos + 1 == n_) {
            if (!flushRun() || !emit(makeItem(PatternOp::AtEnd)))
                return false;
            ++pos;
            continue;
        }
        if (c == '%') {
            if (pos + 1 == n_)
                return fail(PatternError::EndsWithEscape);
            const auto d = static_cast<unsigned char>(p_[pos + 1]);
            if (d == 'b') {
                if (n_ - pos < 4)
                    return fail(PatternError::BalanceArguments);
                PatternItem item = makeItem(PatternOp::Balance);
                item.first = static_cast<unsigned char>(p_[pos + 2]);
                item.second = static_cast<unsigned char>(p_[pos + 3]);
                if (!flushRun() || !emit(item))
                    return false;
                pos += 4;
                continue;
            }
            if (d == 'f') {
                pos += 2;
                if (pos >= n_ || p_[pos] != '[')
                    return fail(PatternError::FrontierBracket);
                const ByteSet* set = nullptr;
                std::size_t after = 0;
                // The set is made before the pending run is flushed. That is harmless to the
                // order, as sets are reached through pointers and only the items must stay in
                // sequence.
                if (!bracket(pos, set, after))
                    return false;
                if (after == 0)
                    return fail(PatternError::MissingBracket);
                PatternItem item = makeItem(PatternOp::Frontier);
                item.set = set;
                if (!flushRun() || !emit(item))
                    return false;
                pos = after;
                continue;
            }
            if (d >= '0' && d <= '9') {
                // %1 means capture 0. %0 gives -1 and is an error, as is a capture that is not yet
                // opened or still open, so a BackRef item always has its Close or Position item
                // before it.
                const int l = d - '1';
                if (l < 0 || unsigned(l) >= captures_ || !closed[l])
                    return fail(PatternError::CaptureIndex, d);
                if (!flushRun() || !emit(makeItem(PatternOp::BackRef, PatternRep::One, unsigned(l))))
                    return false;
                pos += 2;
                continue;
            }
        }
        // A single-byte item: a byte, '.', a class or a bracket set, with an
        // optional quantifier after it.
        PatternItem item = makeItem(PatternOp::Byte);
        std::size_t end = pos + 1;
        std::size_t literalAt = pos;
        bool isLiteral = false;
        if (c == '.') {
            item.op = PatternOp::Any;
        } else if (c == '%') {
            const auto letter = static_cast<unsigned char>(p_[pos + 1]);
            end = pos + 2;
            if (classIndex(letter) >= 0) {
                item.op = PatternOp::Set;
                item.set = writing() ? classes_->find(letter) : nullptr;
            } else {
                isLiteral = true;
                literalAt = pos + 1;
            }
        } else if (c == '[') {
            const ByteSet* set = nullptr;
            if (!bracket(pos, set, end))
                return false;
            if (end == 0)
                return fail(PatternError::MissingBracket);
            item.op = PatternOp::Set;
            item.set = set;
        } else {
            isLiteral = true;
        }
        // Quantifiers are looked for only here. After ')', %b, %f or a back-reference, a '*'
        // starts the next turn as an ordinary byte.
        item.rep = end < n_ ? quantifier(p_[end]) : PatternRep::One;
        if (isLiteral && item.rep == PatternRep::One) {
            if (!literal(literalAt))
                return false;
            pos = end;
            continue;
        }
        // A quantified literal cannot join a run, since the quantifier covers that byte alone.
        // "ab*c" becomes Byte a, Byte b with Star, Byte c and Done.
        if (isLiteral)
            item.first = static_cast<unsigned char>(p_[literalAt]);
        if (!flushRun() || !emit(item))
            return false;
        pos = end + (item.rep == PatternRep::One ? 0 : 1);
    }
}

} // namespace

const ByteSet* PatternClasses::find(unsigned char letter)
{
    const int index = classIndex(letter);
    if (index < 0)
        return nullptr;
    ByteSet& set = sets_[index];
    // Bit index of made_ tells whether the set is filled. Later calls return the same address, so
    // items and repeated lookups share one set.
    if (!((made_ >> index) & 1u)) {
        const int lower = std::tolower(letter);
        const bool complement = index >= classCount;
        set = ByteSet{};
        // Comparing with complement inverts the test for upper-case letters: for 'D' the digits
        // give true != true and stay out.
        for (int c = 0; c < 256; ++c)
            if (inClass(c, lower) != complement)
                set.add(static_cast<unsigned char>(c));
        made_ |= std::uint32_t(1) << index;
    }
    return &set;
}

// Keeps p and itemRoom as pointers without copying, so both must stay in place while the pattern
// is used. On false only anchored may have changed, and the items already written must not be
// matched.
bool LuaPattern::compile(const char* p, std::size_t n, bool anchors, PatternClasses& classes, PatternItem* itemRoom,
                         std::size_t itemCount, ByteSet* setRoom, std::size_t setCount)
{
    PatternReader reader(p, n, &classes, itemRoom, itemCount, setRoom, setCount);
    if (!reader.read(anchors, anchored))
        return false;
    items = itemRoom;
    text = p;
    captures = reader.captureCount();
    return true;
}

LuaPattern::Size LuaPattern::measure(const char* p, std::size_t n, bool anchors)
{
    // Null items select counting, in which emit() and bracket() never report lack of room; the
    // result of read() can therefore be ignored.
    PatternReader reader(p, n, nullptr, nullptr, 0, nullptr, 0);
    bool anchored = false;
    reader.read(anchors, anchored);
    Size size;
    size.items = reader.itemCount();
    size.sets = reader.setCount();
    return size;
}

// The texts are formats, so a percent sign meant for the message is doubled. Only the CaptureIndex
// format takes an argument, an int.
const char* patternErrorFormat(PatternError error)
{
    switch (error) {
    case PatternError::EndsWithEscape: return "malformed pattern (ends with '%%')";
    case PatternError::MissingBracket: return "malformed pattern (missing ']')";
    case PatternError::BalanceArguments: return "malformed pattern (missing arguments to '%%b')";
    case PatternError::FrontierBracket: return "missing '[' after '%%f' in pattern";
    case PatternError::CaptureIndex: return "invalid capture index %%%d";
    case PatternError::NoOpenCapture: return "invalid pattern capture";
    default: return "too many captures";
    }
}
