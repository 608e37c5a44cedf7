#include "structure/BeamGJ.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

const double nodeGap = 0.03;     // nodes closer than this are one node
const double snapshotGap = 0.5;  // no element shorter than this from addNodes
const double startSlack = 0.001; // a node may lie this far before the start

bool isLengthText(const std::string& text) { return text == "L" || text == "l"; }

bool isDigitsOnly(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A builder's step must be greater than 0. NaN and infinity pass here: they
// add nothing, as every number that is not finite does.
void checkStep(double step, const char* builder, const char* argument)
{
    if (step <= 0.0)
        throw std::invalid_argument(std::string(builder) + ": " + argument + " must be greater than 0, not " +
                                    formatGeneral(step, 6));
}

// The truncated quotient length / step as a node count. A quotient that is
// not finite or lies below the 32-bit range gives no count; one above
// BeamGJ::maxStepCount, a step too small for the length, raises.
bool countFrom(double length, double step, int64_t& count, const char* builder, const char* argument)
{
    const double quotient = length / step;
    if (!std::isfinite(quotient))
        return false;
    const double whole = std::trunc(quotient);
    if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()))
        return false;
    if (whole > static_cast<double>(BeamGJ::maxStepCount))
        throw std::invalid_argument(std::string(builder) + ": a " + argument + " of " + formatGeneral(step, 6) +
                                    " asks for " + formatGeneral(whole, 6) + " nodes over " +
                                    formatGeneral(length, 6) + " m, more than " +
                                    std::to_string(BeamGJ::maxStepCount));
    count = static_cast<int64_t>(whole);
    return true;
}

int32_t nextNumber(const std::vector<Node>& nodes) { return static_cast<int32_t>(nodes.size()) + 1; }

// The positions of a node list, for the builders that add many nodes: a
// close node is found in O(log n) instead of by scanning the list. NaN
// positions are never close to anything, as in the scan it replaces.
class PositionIndex {
public:
    explicit PositionIndex(const std::vector<Node>& nodes)
    {
        for (const Node& node : nodes)
            add(node.beginDist);
    }

    void add(double key)
    {
        if (!std::isnan(key))
            keys_.insert(key);
    }

    // Whether a held key q has std::fabs(q - key) < gap; the furthest such q
    // goes into furthest. Candidates come from a wider window; the same test
    // as the scan decides.
    bool near(double key, double gap, double& furthest) const
    {
        if (std::isnan(key))
            return false;
        bool found = false;
        for (auto it = keys_.lower_bound(key - 2 * gap); it != keys_.end() && *it <= key + 2 * gap; ++it)
            if (std::fabs(*it - key) < gap) {
                furthest = *it;
                found = true;
            }
        return found;
    }

private:
    std::multiset<double> keys_;
};

// The candidates of a builder, start + i * step for i from 0. The step is
// greater than 0, so at(i) never falls along i. So each test a builder makes
// of a candidate holds on one stretch of i, found by bisection, and the
// builders walk those stretches, not every candidate.
struct Candidates {
    Candidates(double start, double step) : start(start), step(step) {}

    double at(int64_t i) const { return start + static_cast<double>(i) * step; }

    double start;
    double step;
};

// The first i in [from, to) for which holds(i), holds being false up to some
// i and true from there on; to when there is none.
template <class Holds>
int64_t firstWhere(int64_t from, int64_t to, Holds holds)
{
    while (from < to) {
        const int64_t middle = from + (to - from) / 2;
        if (holds(middle))
            to = middle;
        else
            from = middle + 1;
    }
    return from;
}

// [first, second): the candidates of [from, to) that addNode's range test
// lets in.
std::pair<int64_t, int64_t> withinLength(const Candidates& c, int64_t from, int64_t to, double length)
{
    const auto low = [&](int64_t i) { return c.at(i) < -startSlack; };
    const auto high = [&](int64_t i) { return c.at(i) > length; };
    const int64_t first = firstWhere(from, to, [&](int64_t i) { return !low(i); });
    return {first, firstWhere(first, to, high)};
}

// The first candidate of [from, to) that lies gap or more past held, a
// position no further on than at(from).
int64_t pastGap(const Candidates& c, int64_t from, int64_t to, double held, double gap)
{
    return firstWhere(from, to, [&](int64_t i) { return held - c.at(i) <= -gap; });
}

struct Stretch {
    int64_t from;
    int64_t to;
};

// The stretches, in order and apart, of the candidates in [from, to) that
// lie closer than gap to a finite position of nodes.
std::vector<Stretch> nearStretches(const Candidates& c, int64_t from, int64_t to, const std::vector<Node>& nodes,
                                   double gap)
{
    if (from >= to)
        return {};
    // position - at(i) only falls along i: these two tests leave out
    // exactly the positions that no candidate comes near.
    const double first = c.at(from);
    const double last = c.at(to - 1);
    std::vector<double> positions;
    for (const Node& node : nodes) {
        const double position = node.beginDist;
        if (std::isfinite(position) && position - first > -gap && position - last < gap)
            positions.push_back(position);
    }
    std::sort(positions.begin(), positions.end());
    std::vector<Stretch> stretches;
    for (const double position : positions) {
        // std::fabs(position - at(i)) < gap, as its two halves.
        const int64_t begin = firstWhere(from, to, [&](int64_t i) { return position - c.at(i) < gap; });
        const int64_t end = firstWhere(begin, to, [&](int64_t i) { return position - c.at(i) <= -gap; });
        if (begin == end)
            continue;
        if (!stretches.empty() && begin <= stretches.back().to)
            stretches.back().to = std::max(stretches.back().to, end);
        else
            stretches.push_back({begin, end});
    }
    return stretches;
}

// Draws n IDs at once, as n nodes offered and refused one by one would, and
// raises where they would if the counter runs out.
void drawIDs(int64_t n)
{
    if (n <= 0)
        return;
    KQSW_IDManager::Instance();
    if (!KQSW_IDManager::autoCreateID)
        return;
    // In one step, as other threads draw too. Past the largest ID, the IDs
    // up to it are handed out and the next one raises.
    const int64_t top = std::numeric_limits<int64_t>::max();
    std::atomic<int64_t>& counter = KQSW_IDManager::maxID;
    int64_t value = counter.load(std::memory_order_relaxed);
    while (!counter.compare_exchange_weak(value, n <= top - value ? value + n : top, std::memory_order_relaxed))
        ;
    if (n > top - value)
        drawID();
}

// At most how many of the candidates [first, second) can be kept: no more
// than there are, nor than fit 0.03 apart.
std::size_t keepable(const Candidates& c, int64_t first, int64_t second)
{
    if (first >= second)
        return 0;
    const double fit = (c.at(second - 1) - c.at(first)) / nodeGap + 2;
    const auto count = static_cast<double>(second - first);
    return static_cast<std::size_t>(std::isfinite(fit) ? std::min(fit, count) : count);
}

// Room for extra more nodes and an eighth more, for the special nodes that
// usually follow, so that the list (whose nodes copy when moved) is copied as
// few times as possible. Most of a huge count may be dropped as too close, so
// the room is bounded.
void reserveFor(std::vector<Node>& nodes, std::size_t extra)
{
    const std::size_t needed = nodes.size() + std::min<std::size_t>(extra, 65536);
    if (needed > nodes.capacity())
        nodes.reserve(std::max(needed + needed / 8, 2 * nodes.capacity()));
}

// The nodes a builder appends, taken back when it fails (memory running
// out), so that the component is as it was: erasing at the end allocates
// nothing.
class AppendedNodes {
public:
    explicit AppendedNodes(std::vector<Node>& nodes) : nodes_(nodes), size_(nodes.size()) {}
    AppendedNodes(const AppendedNodes&) = delete;
    AppendedNodes& operator=(const AppendedNodes&) = delete;
    ~AppendedNodes()
    {
        if (std::uncaught_exceptions() > raising_)
            nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(size_), nodes_.end());
    }

private:
    std::vector<Node>& nodes_;
    std::size_t size_;
    int raising_ = std::uncaught_exceptions();
};

// Moves every member of from into to. Node's own moves copy; this one
// allocates nothing and cannot fail. Every member of Node is listed: a new
// member must be added here.
void relocate(Node& to, Node& from) noexcept
{
    to.number = from.number;
    to.id = from.id;
    to.strBeginDist = std::move(from.strBeginDist);
    to.beginDist = from.beginDist;
    to.bSpeNode = from.bSpeNode;
    to.bStructBlock = from.bStructBlock;
    to.StructNameLeft = std::move(from.StructNameLeft);
    to.StructNameRight = std::move(from.StructNameRight);
    to.specialName = std::move(from.specialName);
    to.isOutLable = from.isOutLable;
    to.bSpanLine = from.bSpanLine;
    to.bXuanBiLine = from.bXuanBiLine;
    to.isReduceMoment = from.isReduceMoment;
    to.Section = std::move(from.Section);
    to.suddenChangeSection = std::move(from.suddenChangeSection);
    to.fitType = std::move(from.fitType);
    to.constraintWidth = from.constraintWidth;
    to.constraintPos = std::move(from.constraintPos);
    to.subWeb = std::move(from.subWeb);
    to.suddenChangeSubWeb = std::move(from.suddenChangeSubWeb);
    to.addWeight = from.addWeight;
    to.refAxis = std::move(from.refAxis);
    to.originPt = std::move(from.originPt);
    to.XAxis = from.XAxis;
    to.YAxis = from.YAxis;
    to.GJName = std::move(from.GJName);
}

#if defined(__x86_64__) && defined(__GLIBCXX__)
// A new member changes Node's size: the build stops here until relocate
// moves it too (then update the size).
static_assert(sizeof(Node) == 576, "relocate must move every member of Node");
#endif

// A node's place in Node::isBefore's order as a small key, so that a sort
// compares keys held together instead of reaching into the nodes: the class
// ("0" text, a number, NaN, "L" text) first, then the position among
// numbers. Comparing keys decides every pair as isBefore does.
struct OrderKey {
    int kind;
    double position;
    std::size_t place;
};

OrderKey orderKey(const Node& node, std::size_t place)
{
    const std::string& text = node.strBeginDist;
    if (text.size() == 1 && text[0] == 'L')
        return {3, 0.0, place};
    if (text.size() == 1 && text[0] == '0')
        return {0, 0.0, place};
    if (std::isnan(node.beginDist))
        return {2, 0.0, place};
    return {1, node.beginDist, place};
}

bool keyBefore(const OrderKey& a, const OrderKey& b)
{
    return a.kind < b.kind || (a.kind == 1 && b.kind == 1 && a.position < b.position);
}

// Puts the node at order[i].place into place i, for every i, along the
// permutation's cycles. The one node held aside is copied before anything
// moves, and each cycle moves member by member through it, which cannot
// fail: the nodes are arranged whole or, when the copy fails, not at all.
void arrange(std::vector<Node>& nodes, std::vector<OrderKey>& order)
{
    if (nodes.empty())
        return;
    Node held(nodes.front());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].place == i)
            continue;
        relocate(held, nodes[i]);
        std::size_t at = i;
        while (order[at].place != i) {
            const std::size_t from = order[at].place;
            relocate(nodes[at], nodes[from]);
            order[at].place = at;
            at = from;
        }
        relocate(nodes[at], held);
        order[at].place = at;
    }
}

// An ordinary node at a position the builder found free, numbered after the
// current nodes. Built in place: a node copies when moved.
void appendPositioned(std::vector<Node>& nodes, double position, const std::string& name)
{
    const int32_t number = nextNumber(nodes);
    std::string text = DoubleToString(position, 6);
    Node& node = nodes.emplace_back();
    node.number = number;
    node.beginDist = position;
    node.strBeginDist = std::move(text);
    node.GJName = name;
}

// Takes the candidates [from, to) of a builder whose every candidate offers
// a node (addNodeScope, addSpecNodes) as the one-by-one builder would: those
// outside range (withinLength) or closer than 0.03 to a node held or kept are
// refused and only draw the ID of the node they offer; keep(i) appends the
// others.
template <class Keep>
void offerEach(const Candidates& c, int64_t from, int64_t to, std::pair<int64_t, int64_t> range, PositionIndex& index,
               Keep keep)
{
    const auto [first, second] = range;
    for (int64_t i = from; i < to;) {
        double held = 0.0;
        int64_t refused = i;
        if (i < first || i >= second)
            refused = i < first ? first : to;
        else if (index.near(c.at(i), nodeGap, held))
            refused = pastGap(c, i, second, held, nodeGap);
        if (refused > i) {
            drawIDs(refused - i);
            i = refused;
            continue;
        }
        keep(i);
        index.add(c.at(i));
        ++i;
    }
}

bool isName(const std::string& text) { return !text.empty() && !isDigitsOnly(text); }

// The position used for a range end: the full length for an "L" node.
double rangeEnd(const Node& node, double beamLength)
{
    return node.strBeginDist == "L" ? beamLength : node.beginDist;
}

// The span between the nodes of an index pair, false for a pair outside the
// list.
bool spanOf(const std::vector<Node>& nodes, std::pair<int32_t, int32_t> pair, double beamLength, double& span)
{
    const auto size = static_cast<int64_t>(nodes.size());
    if (pair.first < 0 || pair.first >= size || pair.second < 0 || pair.second >= size)
        return false;
    span = rangeEnd(nodes[static_cast<std::size_t>(pair.second)], beamLength) -
           rangeEnd(nodes[static_cast<std::size_t>(pair.first)], beamLength);
    return true;
}

// Raises, as addNodeScope would, for a range of the pairs that the step
// would divide into too many pieces, so that nothing is added first.
void checkScope(const std::vector<Node>& nodes, const std::vector<std::pair<int32_t, int32_t>>& pairs, double step,
                double beamLength, const char* builder, const char* argument)
{
    for (const auto& pair : pairs) {
        double span = 0.0;
        int64_t count = 0;
        if (spanOf(nodes, pair, beamLength, span))
            countFrom(span, step, count, builder, argument);
    }
}

const Presence unchecked = Presence::Unchecked;
const ListRead requiredList{Presence::Unchecked, NonArray::Empty, ListMode::Replace};

} // namespace

double spanFactorLength(const std::string& text, double span)
{
    if (isLengthText(text))
        return span;
    if (!hasAsciiCharacter(text, 'L'))
        return leadingDecimal(text);
    // Every "*" splits, empty pieces included: only "factor*rest" counts.
    if (std::count(text.begin(), text.end(), '*') != 1)
        return 0.0;
    return leadingDecimal(text.substr(0, text.find('*'))) * span;
}

BeamGJ::BeamGJ() : id(drawID()) {}

BeamGJ::BeamGJ(const std::string& name) : id(drawID()), startAndEndShearLength("3.3") { beamInfo.name = name; }

const std::string& BeamGJ::getName() const { return beamInfo.name; }

void BeamGJ::SetGJName(const std::string& name)
{
    beamInfo.name = name;
    for (Node& node : nodesInGJ)
        node.GJName = name;
}

void BeamGJ::setCheckType(const std::string& checkType) { beamInfo.checkType = checkType; }

void BeamGJ::setBaseData(const std::string& CheckType, const std::string& GJTemplate)
{
    setCheckType(CheckType);
    beamInfo.GJTemplate = GJTemplate;
}

void BeamGJ::setInfo(bool bvertGJ, bool bVertSection, bool bMirrorSection)
{
    beamInfo.bvertGj = bvertGJ;
    beamInfo.bVertSection = bVertSection;
    beamInfo.bMirrorSection = bMirrorSection;
}

void BeamGJ::addStableFactor(const std::string& strName, double calLength, double YRotFactor, double MyFactor,
                             double MyBuck, double ZRotFactor, double MzFactor, double MzBuck)
{
    StableFactorSteel factor;
    factor.strName = strName;
    factor.calLength = calLength;
    factor.YRotFactor = YRotFactor;
    factor.MyFactor = MyFactor;
    factor.MyBuck = MyBuck;
    factor.ZRotFactor = ZRotFactor;
    factor.MzFactor = MzFactor;
    factor.MzBuck = MzBuck;
    StableFactorGroupSteel.push_back(std::move(factor));
}

double BeamGJ::getBeamLength() const
{
    return spanFactorLength(lcInformation.endPosition, beamLength) -
           spanFactorLength(lcInformation.startPosition, beamLength);
}

void BeamGJ::addNode(Node node)
{
    nodesEdited();
    if (node.beginDist > getBeamLength() || node.beginDist < -startSlack)
        return;
    node.GJName = getName();
    for (const Node& other : nodesInGJ)
        if (std::fabs(other.beginDist - node.beginDist) < nodeGap)
            return;
    nodesInGJ.push_back(std::move(node));
}

void BeamGJ::addNodes(double start, double step, int32_t count)
{
    checkStep(step, "addNodes", "step");
    nodesEdited();
    if (count <= 0 || !std::isfinite(start) || !std::isfinite(step))
        return;
    const Candidates c(start, step);
    const double length = getBeamLength();
    const std::string name = getName();
    // A candidate within 0.5 of a node there at the start is skipped and
    // offers no node. Any other offers one, kept inside the length when it
    // lies 0.03 past the last one kept: the candidates run one way, so that
    // is the nearest of those kept.
    const std::vector<Stretch> skipped = nearStretches(c, 0, count, nodesInGJ, snapshotGap);
    const auto [first, second] = withinLength(c, 0, count, length);
    const AppendedNodes appended(nodesInGJ);
    reserveFor(nodesInGJ, keepable(c, first, second));
    std::size_t next = 0;
    bool kept = false;
    double last = 0.0;
    for (int64_t i = 0; i < count;) {
        if (next < skipped.size() && skipped[next].from <= i) {
            i = skipped[next++].to;
            continue;
        }
        int64_t refused = i;
        if (i < first || i >= second)
            refused = i < first ? first : count;
        else if (kept && std::fabs(last - c.at(i)) < nodeGap)
            refused = pastGap(c, i, second, last, nodeGap);
        if (refused > i) {
            if (next < skipped.size())
                refused = std::min(refused, skipped[next].from);
            drawIDs(refused - i);
            i = refused;
            continue;
        }
        last = c.at(i);
        appendPositioned(nodesInGJ, last, name);
        kept = true;
        ++i;
    }
}

void BeamGJ::densify(double step)
{
    checkStep(step, "densify", "step");
    const double length = getBeamLength();
    int64_t count = 0;
    if (!countFrom(length, step, count, "densify", "step"))
        return;
    if (static_cast<double>(count) * step >= length)
        --count;
    if (count > 0)
        addNodes(step, step, static_cast<int32_t>(count));
}

void BeamGJ::addNodeScope(const std::vector<std::pair<int32_t, int32_t>>& pairs, double step)
{
    checkStep(step, "addNodeScope", "step");
    checkScope(nodesInGJ, pairs, step, beamLength, "addNodeScope", "step");
    divideRanges(pairs, step);
}

void BeamGJ::divideRanges(const std::vector<std::pair<int32_t, int32_t>>& pairs, double step)
{
    if (!(step > 0.0))
        return;
    nodesEdited();
    PositionIndex current(nodesInGJ);
    const double length = getBeamLength();
    const std::string name = getName();
    const AppendedNodes appended(nodesInGJ);
    for (const auto& pair : pairs) {
        double span = 0.0;
        if (!spanOf(nodesInGJ, pair, beamLength, span))
            continue;
        // Copied now: appending below moves the nodes.
        const double base = nodesInGJ[static_cast<std::size_t>(pair.first)].beginDist;
        int64_t count = 0;
        // A pair of nodes that an earlier pair added is checked only here.
        if (!countFrom(span, step, count, "addNodeScope", "step") || count < 2 || !std::isfinite(base))
            continue;
        const Candidates c(base, span / static_cast<double>(count));
        const auto range = withinLength(c, 1, count, length);
        reserveFor(nodesInGJ, keepable(c, range.first, range.second));
        offerEach(c, 1, count, range, current, [&](int64_t j) { appendPositioned(nodesInGJ, c.at(j), name); });
    }
}

void BeamGJ::autoDensify(double step, double markedStep)
{
    checkStep(step, "autoDensify", "step");
    checkStep(markedStep, "autoDensify", "markedStep");
    sortNodes(true);
    std::vector<std::pair<int32_t, int32_t>> plain;
    std::vector<std::pair<int32_t, int32_t>> marked;
    int32_t previous = -1;
    for (std::size_t i = 0; i < nodesInGJ.size(); ++i) {
        if (!nodesInGJ[i].bSpeNode)
            continue;
        const auto current = static_cast<int32_t>(i);
        if (previous >= 0) {
            const bool isMarked =
                hasAsciiCharacter(nodesInGJ[static_cast<std::size_t>(previous)].specialName, 'M') ||
                hasAsciiCharacter(nodesInGJ[i].specialName, 'M');
            (isMarked ? marked : plain).emplace_back(previous, current);
        }
        previous = current;
    }
    checkScope(nodesInGJ, plain, step, beamLength, "autoDensify", "step");
    checkScope(nodesInGJ, marked, markedStep, beamLength, "autoDensify", "markedStep");
    // A failure takes back the nodes of both steps (a sort changes nothing
    // or completes); the nodes stay sorted.
    const AppendedNodes appended(nodesInGJ);
    divideRanges(plain, step);
    divideRanges(marked, markedStep);
    sortNodes(true);
}

Node* BeamGJ::addSpecNode(double position, const std::string& name)
{
    if (!std::isfinite(position) || position > beamLength - nodeGap || position < startSlack)
        return nullptr;
    Node node;
    node.beginDist = position;
    node.bSpeNode = true;
    node.specialName = name;
    node.GJName = getName();
    node.number = nextNumber(nodesInGJ);
    const std::size_t close = closeSpecialNode(position);
    // Known again only once the list and the positions agree.
    NodeLookups& known = lookups_;
    known.inOrder = false;
    known.specialsKnown = false;
    if (close < nodesInGJ.size()) {
        Node& other = nodesInGJ[close];
        // One entry for a name, whichever form it was held in.
        const auto renamed = findSameText(specNodeRenames, other.specialName);
        if (renamed != specNodeRenames.end())
            renamed->second = name;
        else
            specNodeRenames[other.specialName] = name;
        for (auto [it, end] = known.specials.equal_range(other.beginDist); it != end; ++it) {
            if (it->second == close) {
                known.specials.erase(it);
                break;
            }
        }
        other = std::move(node);
        known.specials.emplace(position, close);
        known.specialsKnown = true;
        return &other;
    }
    nodesInGJ.push_back(std::move(node));
    known.specials.emplace(position, nodesInGJ.size() - 1);
    known.data = nodesInGJ.data();
    known.size = nodesInGJ.size();
    known.specialsKnown = true;
    return &nodesInGJ.back();
}

void BeamGJ::addSpecNodes(double start, double step, int32_t count, const std::string& prefix)
{
    checkStep(step, "addSpecNodes", "step");
    nodesEdited();
    if (count <= 0 || !std::isfinite(start) || !std::isfinite(step))
        return;
    const Candidates c(start, step);
    PositionIndex current(nodesInGJ);
    const std::string name = getName();
    const AppendedNodes appended(nodesInGJ);
    offerEach(c, 0, count, withinLength(c, 0, count, getBeamLength()), current, [&](int64_t i) {
        Node& node = nodesInGJ.emplace_back();
        node.beginDist = c.at(i);
        node.bSpeNode = true;
        node.specialName = prefix + std::to_string(i + 1);
        node.GJName = name;
    });
}

bool BeamGJ::checkSpecNode(double position, std::string& name) const
{
    for (const Node& node : nodesInGJ) {
        if (node.bSpeNode && std::fabs(node.beginDist - position) < nodeGap) {
            name = node.specialName;
            return false;
        }
    }
    return true;
}

void BeamGJ::nodesEdited()
{
    lookups_.inOrder = false;
    lookups_.specialsKnown = false;
}

BeamGJ::NodeLookups& BeamGJ::lookups()
{
    if (lookups_.data != nodesInGJ.data() || lookups_.size != nodesInGJ.size()) {
        nodesEdited();
        lookups_.data = nodesInGJ.data();
        lookups_.size = nodesInGJ.size();
    }
    return lookups_;
}

bool BeamGJ::checkOrder()
{
    NodeLookups& known = lookups();
    if (known.inOrder)
        return true;
    known.firstByName.clear();
    for (std::size_t i = 0; i < nodesInGJ.size(); ++i) {
        if (i > 0 && Node::isBefore(nodesInGJ[i], nodesInGJ[i - 1]))
            return false;
        if (!nodesInGJ[i].specialName.empty())
            known.firstByName.try_emplace(nodesInGJ[i].specialName, i);
    }
    known.inOrder = true;
    return true;
}

void BeamGJ::orderNodes()
{
    if (checkOrder())
        return;
    // The sort arranges keys, then each node is moved into its place once.
    // std::sort makes the same comparisons either way, so the order is the
    // one sorting the nodes themselves gives.
    std::vector<OrderKey> order;
    order.reserve(nodesInGJ.size());
    for (std::size_t i = 0; i < nodesInGJ.size(); ++i)
        order.push_back(orderKey(nodesInGJ[i], i));
    std::sort(order.begin(), order.end(), keyBefore);
    nodesEdited();
    arrange(nodesInGJ, order);
    // The nodes are in order now: a look-up table that cannot be had is made
    // by the next look-up, and the sort stands.
    try {
        checkOrder();
    } catch (const std::bad_alloc&) {
        nodesEdited();
    }
}

void BeamGJ::sortNodes(bool sort)
{
    if (!sort)
        return;
    nodesEdited();
    orderNodes();
}

bool BeamGJ::isNodeSorted() const
{
    for (std::size_t i = 1; i < nodesInGJ.size(); ++i)
        if (Node::isBefore(nodesInGJ[i], nodesInGJ[i - 1]))
            return false;
    return true;
}

Node* BeamGJ::findNode(const std::string& name)
{
    const NodeLookups& known = lookups();
    const SameText same(name);
    if (known.inOrder && !name.empty()) {
        // The first place under either form of the name.
        std::size_t first = nodesInGJ.size();
        for (const std::string* form : {&name, same.otherForm()})
            if (form) {
                const auto found = known.firstByName.find(*form);
                if (found != known.firstByName.end())
                    first = std::min(first, found->second);
            }
        return first < nodesInGJ.size() ? &nodesInGJ[first] : nullptr;
    }
    for (Node& node : nodesInGJ)
        if (same(node.specialName))
            return &node;
    return nullptr;
}

std::size_t BeamGJ::closeSpecialNode(double position)
{
    NodeLookups& known = lookups();
    if (!known.specialsKnown) {
        known.specials.clear();
        for (std::size_t i = 0; i < nodesInGJ.size(); ++i)
            if (nodesInGJ[i].bSpeNode && !std::isnan(nodesInGJ[i].beginDist))
                known.specials.emplace(nodesInGJ[i].beginDist, i);
        known.specialsKnown = true;
    }
    // Candidates from a wider window; the scan's own test decides, and the
    // first in the list wins.
    std::size_t first = nodesInGJ.size();
    if (std::isnan(position))
        return first;
    for (auto it = known.specials.lower_bound(position - 2 * nodeGap);
         it != known.specials.end() && it->first <= position + 2 * nodeGap; ++it)
        if (std::fabs(it->first - position) < nodeGap)
            first = std::min(first, it->second);
    return first;
}

Node* BeamGJ::findNodeByDist(double position)
{
    for (Node& node : nodesInGJ)
        if (std::fabs(node.beginDist - position) < startSlack)
            return &node;
    return nullptr;
}

Node* BeamGJ::findNodeWithNameOrNum(const std::string& text, bool sort)
{
    if (sort)
        orderNodes();
    if (isName(text))
        return findNode(text);
    if (text.empty())
        return nullptr;
    const int number = stoiC(text);
    if (nodesInGJ.empty())
        return nullptr;
    if (number < 1)
        return &nodesInGJ.front();
    if (static_cast<std::size_t>(number) > nodesInGJ.size())
        return &nodesInGJ.back();
    return &nodesInGJ[static_cast<std::size_t>(number) - 1];
}

void BeamGJ::setSection(const std::string& node, const std::string& side, const std::string& sectionName)
{
    const std::string section = heldText(sectionName);
    Node* target = findNodeWithNameOrNum(node, true);
    // A special node that addSpecNode replaced is found under its new name.
    std::set<std::string> visited{node};
    auto rename = findSameText(specNodeRenames, node);
    while (!target && rename != specNodeRenames.end() && visited.insert(rename->second).second) {
        target = findNode(rename->second);
        rename = findSameText(specNodeRenames, rename->second);
    }
    if (!target)
        return;
    if (side == "L")
        target->Section = section;
    else
        target->suddenChangeSection = section;
}

void BeamGJ::setConstruction(const std::string& startNode, const std::string& endNode, const std::string& blockName)
{
    Node* start = nullptr;
    Node* end = nullptr;
    start = findNodeWithNameOrNum(startNode, true);
    // Setting the start's block moves no node, so the end is looked up in
    // the order just checked.
    if (start)
        end = findNodeWithNameOrNum(endNode, false);
    if (!start)
        return;
    start->bStructBlock = true;
    start->StructNameRight = blockName;
    if (!end)
        return;
    end->bStructBlock = true;
    end->StructNameLeft = blockName;
}

template <class IO>
void fields(IO& io, FieldRef<IO, BeamGJ>& beam)
{
    io.usePresence(unchecked);
    io.value("id", beam.id, Presence::Checked);
    io.value("beamInfo", beam.beamInfo);
    io.value("lcInformation", beam.lcInformation);
    if constexpr (IO::reading)
        beam.nodesEdited(); // before the list is replaced, so that a failed read leaves it unknown
    io.list("nodesInGJ", beam.nodesInGJ, requiredList);
    io.list("DeckCrackGroup", beam.DeckCrackGroup, requiredList);
    io.list("StableFactorGroupComposit", beam.StableFactorGroupComposit, requiredList);
    io.list("StableFactorGroupSteel", beam.StableFactorGroupSteel, requiredList);
    io.rawText("startAndEndShearLength", beam.startAndEndShearLength);
    io.list("shearFactorGroup", beam.shearFactorGroup, requiredList);
}

void to_json(json& j, const BeamGJ& beam) { writeFields(j, beam); }

void from_json(const json& j, BeamGJ& beam) { readFields(j, beam); }

} // namespace Spanwork
