#include "girderdesk/Drawing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/Text.h"
#include "girderdesk/BuildError.h"
#include "girderdesk/FileErrors.h"
#include "girderdesk/LineCursor.h"
#include "girderdesk/Numbers.h"
#include "girderdesk/TextLines.h"

namespace Girderdesk {

namespace {

std::string lineText(std::size_t line) { return "第" + numberText(static_cast<long long>(line)) + "行"; }

std::string fileText(const std::string& path) { return "“" + path + "”"; }

[[noreturn]] void notDxf(const std::string& path, const std::string& why)
{
    throw BuildError("不是有效的ASCII DXF文件：" + fileText(path) + why);
}

std::string systemMessage(int error) { return systemErrorText(std::error_code(error, std::generic_category())); }

// The bytes of a file, read in place.
struct Bytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

Bytes readBytes(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        const int error = errno;
        throw BuildError("无法打开dxf文件" + fileText(path) + "：" + systemMessage(error));
    }
    // In one piece when the size is known; the room is not cleared first.
    struct stat info;
    std::size_t room = 65536;
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode))
        room = static_cast<std::size_t>(info.st_size) + 1;
    Bytes bytes{std::unique_ptr<char[]>(new char[room]), 0};
    for (;;) {
        if (bytes.size == room) {
            std::unique_ptr<char[]> larger(new char[2 * room]);
            std::memcpy(larger.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(larger);
            room *= 2;
        }
        const std::size_t wanted = room - bytes.size;
        const std::size_t n = std::fread(bytes.data.get() + bytes.size, 1, wanted, file.get());
        const int error = errno;
        bytes.size += n;
        if (n < wanted && std::ferror(file.get()))
            throw BuildError("无法读取dxf文件" + fileText(path) + "：" + systemMessage(error));
        if (n < wanted)
            return bytes;
    }
}

// Blank, tab, LF, VT, FF and CR, as trimSpace strips them.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Stripping an ASCII text by the same set as trimSpace, without decoding it.
inline std::string_view asciiTrim(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A whole number as from_chars reads it (an optional minus, digits, within
// int), the line stripped first. Every other line of a drawing is one.
inline bool readCode(std::string_view line, int& code)
{
    const std::string_view text = asciiTrim(line);
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    if (p == end)
        return false;
    long long value = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
        if (value > 2147483648LL)
            return false;
    }
    if (!negative && value > 2147483647LL)
        return false;
    code = static_cast<int>(negative ? -value : value);
    return true;
}

// A drawing's code lines repeat a few texts ("  0", " 10", "100" ...): each
// short one is read once and then found by its bytes.
class CodeLines {
public:
    bool read(std::string_view line, int& code)
    {
        const std::size_t n = line.size();
        if (n == 0 || n > 3)
            return readCode(line, code);
        const auto byte = [&line](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(line[k]));
        };
        const std::uint32_t key = byte(0) | (n > 1 ? byte(1) << 8 : 0) | (n > 2 ? byte(2) << 16 : 0)
                                  | static_cast<std::uint32_t>(n) << 24;
        Entry& e = entries[(key * 2654435761u) >> 24];
        if (e.key == key) {
            code = e.code;
            return true;
        }
        if (!readCode(line, code))
            return false;
        e = {key, code};
        return true;
    }

private:
    struct Entry {
        std::uint32_t key = 0; // no line has the key 0
        int code = 0;
    };
    Entry entries[256];
};

// One group of the file: its code, its value as it stands, whether that is
// ASCII, and the line number of the code (from 1).
struct Group {
    int code;
    bool ascii;
    std::string_view value;
    std::size_t line;
};

// The groups of the file up to and including "0 / EOF"; whatever follows it
// is not read.
class Groups {
public:
    Groups(const std::string& path, std::string_view text) : path(path), lines(text) {}

    // The next group; false at the end. Raises for a line that is no group
    // code and for a code without its value.
    bool next(Group& g)
    {
        std::string_view code, value;
        if (ended || !lines.next(code))
            return false;
        const std::size_t line = lines.number();
        if (!codes.read(code, g.code))
            notDxf(path, lineText(line) + "应为整数组码");
        if (!lines.next(value))
            notDxf(path, lineText(line) + "的组码之后缺少值");
        g.value = value;
        g.ascii = lines.ascii();
        g.line = line;
        ended = g.code == 0 && asciiTrim(value) == "EOF";
        return true;
    }

private:
    const std::string& path;
    LineCursor lines;
    CodeLines codes;
    bool ended = false;
};

// The DXF format's own rule: text is UTF-8 from release 2007 (AC1021) on. Only
// the header is read; a file that is no DXF reads as not UTF-8 here.
bool isUtf8Release(const std::string& path, std::string_view text)
{
    try {
        Groups groups(path, text);
        Group g{};
        bool sectionStarts = false;
        while (groups.next(g)) {
            // The header comes first; past its end, or in another section,
            // there is no version to find.
            if ((g.code == 0 && asciiTrim(g.value) == "ENDSEC")
                || (sectionStarts && g.code == 2 && asciiTrim(g.value) != "HEADER"))
                return false;
            sectionStarts = g.code == 0 && asciiTrim(g.value) == "SECTION";
            if (g.code != 9 || asciiTrim(g.value) != "$ACADVER")
                continue;
            if (!groups.next(g) || g.code != 1)
                return false;
            const std::string_view version = asciiTrim(g.value);
            int release = 0;
            const char* last = version.data() + version.size();
            if (version.substr(0, 2) != "AC")
                return false;
            const auto result = std::from_chars(version.data() + 2, last, release);
            return result.ec == std::errc() && result.ptr == last && release >= 1021;
        }
    } catch (const BuildError&) {
        // The full read names the fault.
    }
    return false;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "\U+XXXX" stands for a character that the file's code page lacks.
std::string decodeUnicodeEscapes(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() && isHex(text[i + 3]) && isHex(text[i + 4])
            && isHex(text[i + 5]) && isHex(text[i + 6])) {
            unsigned value = 0;
            std::from_chars(text.data() + i + 3, text.data() + i + 7, value, 16);
            if (value < 0xD800 || value > 0xDFFF) {
                appendUtf8(out, static_cast<char32_t>(value));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The entity types the reader tells apart.
enum class Kind { Other, Section, EndSection, Block, EndBlock, Polyline, Insert, OtherLine };

Kind kindOf(std::string_view type)
{
    if (type == "LWPOLYLINE")
        return Kind::Polyline;
    if (type == "INSERT")
        return Kind::Insert;
    if (type == "SECTION")
        return Kind::Section;
    if (type == "ENDSEC")
        return Kind::EndSection;
    if (type == "BLOCK")
        return Kind::Block;
    if (type == "ENDBLK")
        return Kind::EndBlock;
    if (type == "POLYLINE" || type == "LINE" || type == "ARC" || type == "SPLINE" || type == "ELLIPSE")
        return Kind::OtherLine;
    return Kind::Other;
}

// The entity types that draw a line but cannot be read as an axis.
const char* lineEntityName(std::string_view type, int flags)
{
    if (type == "POLYLINE")
        return (flags & 8) ? "三维多段线" : (flags & (16 | 64)) ? "网格" : "二维多段线";
    if (type == "LINE")
        return "直线";
    if (type == "ARC")
        return "圆弧";
    if (type == "SPLINE")
        return "样条曲线";
    return "椭圆";
}

bool isCurve(std::string_view type) { return type == "ARC" || type == "SPLINE" || type == "ELLIPSE"; }

// The sections the reader reads.
enum class Section { Other, Blocks, Entities };

// Where a layer stands among the layers kept: its index, or one of these.
const int otherLayer = -1;
const int inheritedLayer = -2; // layer "0" inside a block: the insert's layer

// A polyline or an insert inside a block definition.
struct BlockItem {
    bool insert;
    int layer;
    std::string block; // of an insert
};

// An insert of model space.
struct Insert {
    std::string block;
    int layer;
    std::size_t line;
};

// One pass over the groups, keeping the axes of the layers asked for.
class Reader {
public:
    Reader(const std::string& path, std::string_view text, const std::vector<std::string>& names)
        : path(path), text(text), names(names), utf8(isUtf8Release(path, text)), layers(names.size())
    {
        // The walk through blocks keeps one bit per layer.
        if (names.size() > 64)
            throw std::logic_error("Drawing::read: more than 64 layers");
    }

    struct Layer {
        AxisLists axes;
        std::size_t refusedAt = std::numeric_limits<std::size_t>::max(); // entity line
        std::string refusal;
    };

    std::vector<Layer> read()
    {
        Groups groups(path, text);
        Group g{};
        bool any = false;
        // Only the groups of the entities the reader looks into are kept.
        while (groups.next(g)) {
            any = true;
            if (!g.ascii)
                check(g);
            if (g.code == 0) {
                finish();
                start(g);
            } else if (keep) {
                record(g);
            }
        }
        if (!any)
            notDxf(path, "是空文件");
        finish();
        if (!badText.empty())
            throw BuildError(badText);
        if (open && entity.kind == Kind::Polyline)
            throw BuildError("dxf文件不完整：" + fileText(path) + lineText(entity.line)
                             + "起的多段线之后文件就结束了，文件可能被截断");
        // g is the last group read.
        if (section == Section::Entities)
            throw BuildError("dxf文件不完整：" + fileText(path) + "的ENTITIES段没有以ENDSEC结束，文件读到"
                             + lineText(g.line + 1) + "“" + std::string(value(g)) + "”就结束了，可能被截断");
        walkInserts();
        return std::move(layers);
    }

private:
    struct Entity {
        std::string_view type;
        Kind kind = Kind::Other;
        std::size_t line = 0; // of its type
        // The first group of the codes read (code -1: none).
        Group name, layer, space, flags;
        std::vector<Group> groups; // of a polyline
    };

    void record(const Group& g)
    {
        Group* first = g.code == 2 ? &entity.name : g.code == 8 ? &entity.layer : g.code == 67 ? &entity.space
                       : g.code == 70 ? &entity.flags : nullptr;
        if (first && first->code < 0)
            *first = g;
        if (entity.kind == Kind::Polyline)
            entity.groups.push_back(g);
    }

    // The text in UTF-8, or false where the file's encoding does not hold it
    // (UTF-8 from release 2007 on, code page 936 before).
    bool toUtf8(std::string& text) const
    {
        if (utf8)
            return isUtf8Text(text);
        Spanwork::StrictConversion converted = Spanwork::convertStrict(text, "CP936", "UTF-8");
        text = std::move(converted.text);
        return converted.error == 0;
    }

    struct Decoded {
        bool valid;
        std::string text; // UTF-8, stripped
    };

    // A value that is not ASCII, decoded once however often it stands in the
    // file (layer and block names, entity types); the same layer name usually
    // follows itself.
    const Decoded& decode(std::string_view raw)
    {
        if (lastDecoded && raw == lastDecoded->first)
            return lastDecoded->second;
        auto found = decoded.find(raw);
        if (found != decoded.end()) {
            lastDecoded = &*found;
            return found->second;
        }
        Decoded d{true, std::string(raw)};
        d.valid = toUtf8(d.text);
        d.text = trimSpace(d.text);
        lastDecoded = &*decoded.emplace(raw, std::move(d)).first;
        return lastDecoded->second;
    }

    // Every value must be valid in the file's encoding, whether read or not;
    // the first that is not fails the read once the groups are all read.
    void check(const Group& g)
    {
        if (!badText.empty())
            return;
        bool valid;
        if (g.code == 0 || g.code == 2 || g.code == 8)
            valid = decode(g.value).valid;
        else
            valid = toUtf8(scratch.assign(g.value));
        if (valid)
            return;
        const std::string where = "dxf文件" + fileText(path) + lineText(g.line + 1);
        badText = utf8 ? where + "不是有效的UTF-8文本（2007及以后版本的DXF文件为UTF-8编码）"
                       : where + "含有GBK（代码页936）中无效的字节序列";
    }

    // A value decoded to UTF-8 and stripped.
    std::string_view value(const Group& g) { return g.ascii ? asciiTrim(g.value) : decode(g.value).text; }

    // A value decoded as a name: valid until the next call.
    std::string_view name(const Group* g)
    {
        if (!g)
            return std::string_view();
        const std::string_view text = value(*g);
        if (text.find("\\U+") == std::string_view::npos)
            return text;
        escaped = decodeUnicodeEscapes(text);
        return escaped;
    }

    // The first value of a code decoded as a name; empty when absent.
    std::string name(const Group& first) { return std::string(name(first.code < 0 ? nullptr : &first)); }

    // The layer of the entity among those kept; the same layer usually
    // follows itself.
    int layerIndex()
    {
        if (entity.layer.code >= 0 && lastLayer.code >= 0 && entity.layer.value == lastLayer.value)
            return lastLayerIndex;
        lastLayer = entity.layer;
        lastLayerIndex = layerIndex(name(entity.layer));
        return lastLayerIndex;
    }

    int layerIndex(std::string_view layer) const
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == layer)
                return static_cast<int>(i);
        return otherLayer;
    }

    void start(const Group& g)
    {
        entity.type = value(g);
        entity.kind = kindOf(entity.type);
        entity.line = g.line;
        entity.name.code = entity.layer.code = entity.space.code = entity.flags.code = -1;
        entity.groups.clear();
        open = true;
        if (entity.kind == Kind::EndSection)
            section = Section::Other;
        if (entity.kind == Kind::EndBlock || entity.kind == Kind::EndSection)
            block.clear();
        const Kind k = entity.kind;
        const bool drawn = k == Kind::Polyline || k == Kind::Insert;
        keep = k == Kind::Section || k == Kind::Block
               || (section == Section::Entities && (drawn || k == Kind::OtherLine))
               || (section == Section::Blocks && !block.empty() && drawn);
    }

    // The entity ends: it belongs to the section and block that stood at its
    // start, and a SECTION or BLOCK opens its own.
    void finish()
    {
        if (!open || !keep)
            return;
        if (section == Section::Blocks && !block.empty() && entity.kind != Kind::Block)
            blockItem();
        else if (section == Section::Entities)
            modelSpace();
        if (entity.kind == Kind::Section) {
            const std::string name = this->name(entity.name);
            section = name == "BLOCKS" ? Section::Blocks : name == "ENTITIES" ? Section::Entities : Section::Other;
        } else if (entity.kind == Kind::Block) {
            block = name(entity.name);
        }
    }

    void blockItem()
    {
        const bool insert = entity.kind == Kind::Insert;
        if (!insert && entity.kind != Kind::Polyline)
            return;
        const std::string layer = name(entity.layer);
        blocks[block].push_back(
            {insert, layer == "0" ? inheritedLayer : layerIndex(layer), insert ? name(entity.name) : ""});
    }

    void modelSpace()
    {
        const bool polyline = entity.kind == Kind::Polyline, insert = entity.kind == Kind::Insert;
        if (!polyline && !insert && entity.kind != Kind::OtherLine)
            return;
        // Paper space (group 67 = 1) holds sheets and views, never an axis.
        int space = 0, flag = 0;
        if (entity.space.code >= 0 && readCode(entity.space.value, space) && space != 0)
            return;
        const int layer = layerIndex();
        if (insert) {
            inserts.push_back({name(entity.name), layer, entity.line});
            return;
        }
        if (layer == otherLayer || !layers[layer].refusal.empty())
            return;
        if (polyline) {
            axis(static_cast<std::size_t>(layer));
            return;
        }
        const bool flagged = entity.flags.code >= 0 && readCode(entity.flags.value, flag);
        const char* other = lineEntityName(entity.type, flagged ? flag : 0);
        refuse(layer, entity.line,
               "dxf文件" + fileText(path) + lineText(entity.line) + "的" + other + "（" + std::string(entity.type)
                   + "）在图层“" + names[layer] + "”上：主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE），请将它"
                   + (isCurve(entity.type) ? "改画为由直线段组成的" : "转换为") + "轻量多段线（多段线）后再保存为dxf文件");
    }

    void refuse(int layer, std::size_t line, const std::string& message)
    {
        Layer& l = layers[static_cast<std::size_t>(layer)];
        if (line < l.refusedAt) {
            l.refusedAt = line;
            l.refusal = message;
        }
    }

    // A polyline of a layer asked for: straight, in the plane of the drawing,
    // every vertex with its Y.
    void axis(std::size_t layer)
    {
        const std::string& layerName = names[layer];
        AxisLists& axes = layers[layer].axes;
        const std::string where = "dxf文件" + fileText(path) + lineText(entity.line) + "起的"
                                  + polylinePlace(layerName, axes.X.size() + 1);
        const std::string refusal = straightness(where);
        if (!refusal.empty()) {
            refuse(static_cast<int>(layer), entity.line, refusal);
            return;
        }
        std::vector<std::string> X, Y;
        std::size_t vertexWithoutY = 0; // from 1
        for (const Group& g : entity.groups) {
            if (g.code == 10) {
                if (vertexWithoutY == 0 && Y.size() < X.size())
                    vertexWithoutY = X.size();
                X.emplace_back(value(g));
            } else if (g.code == 20 && Y.size() < X.size()) {
                Y.emplace_back(value(g));
            }
        }
        if (vertexWithoutY == 0 && Y.size() < X.size())
            vertexWithoutY = X.size();
        if (vertexWithoutY != 0) {
            refuse(static_cast<int>(layer), entity.line,
                   "dxf文件" + fileText(path) + lineText(entity.line) + "起的多段线（图层“" + layerName + "”）第"
                       + numberText(static_cast<long long>(vertexWithoutY)) + "个顶点缺少Y坐标（组码20）");
            return;
        }
        axes.X.push_back(std::move(X));
        axes.Y.push_back(std::move(Y));
    }

    // Why the polyline is no straight axis in the drawing's plane: a bulge, or
    // an extrusion direction other than (0, 0, 1); empty when it is one.
    std::string straightness(const std::string& where)
    {
        double extrusion[3] = {0, 0, 1};
        std::size_t extrusionLine = 0;
        for (const Group& g : entity.groups) {
            const bool bulge = g.code == 42;
            const int axis = g.code == 210 ? 0 : g.code == 220 ? 1 : g.code == 230 ? 2 : -1;
            if (!bulge && axis < 0)
                continue;
            const std::string text(value(g));
            double number = 0;
            if (parseDecimal(text, number) != NumberRead::Ok)
                return where + lineText(g.line + 1) + "的组码" + numberText(static_cast<long long>(g.code)) + "的内容“"
                       + text + "”不是数字";
            if (bulge && number != 0.0)
                return where + lineText(g.line + 1)
                       + "含有圆弧段（凸度，组码42）：主梁和横梁的轴线只能由直线段组成，请将圆弧改为折线";
            if (axis >= 0) {
                extrusion[axis] = number;
                if (extrusionLine == 0)
                    extrusionLine = g.line + 1;
            }
        }
        if (extrusion[0] != 0.0 || extrusion[1] != 0.0 || !(extrusion[2] > 0.0))
            return where + lineText(extrusionLine) + "的拉伸方向（组码210、220、230）为（" + numberText(extrusion[0]) + ", "
                   + numberText(extrusion[1]) + ", " + numberText(extrusion[2])
                   + "），不是（0, 0, 1）：该多段线不在图形的XY平面内（例如被镜像过），请在俯视图中重新绘制";
        return std::string();
    }

    // The layers asked for that a block draws polylines on, where its
    // entities on layer "0" take the inherited layer. Each block is walked
    // once per inherited layer. Blocks may insert each other in a cycle: the
    // blocks of one cycle, each with its inherited layer, all reach each
    // other, so they draw the same layers, settled once the walk is back at
    // the first of them (strongly connected components, found as they close).
    std::uint64_t drawnBy(const std::string& name, int inherited)
    {
        const auto items = blocks.find(name);
        if (items == blocks.end())
            return 0;
        const auto known = walked.find({name, inherited});
        return known != walked.end() ? known->second.layers : walk({name, inherited}, items->second).layers;
    }

    using BlockKey = std::pair<std::string, int>;

    struct BlockWalk {
        std::size_t order;   // when the walk came to it
        std::size_t reaches; // the earliest open walk it leads back to
        std::size_t stacked; // its place among the open walks
        std::uint64_t layers;
        bool open;           // its cycle is not settled yet
    };

    BlockWalk& walk(const BlockKey& key, const std::vector<BlockItem>& items)
    {
        // Map entries stay where they are while the map grows.
        BlockWalk& here = walked[key];
        here = {walkOrder, walkOrder, openWalks.size(), 0, true};
        ++walkOrder;
        openWalks.push_back(key);
        for (const BlockItem& item : items) {
            const int own = item.layer == inheritedLayer ? key.second : item.layer;
            if (!item.insert) {
                if (own >= 0)
                    here.layers |= std::uint64_t(1) << own;
                continue;
            }
            const auto inserted = blocks.find(item.block);
            if (inserted == blocks.end())
                continue;
            const auto known = walked.find({item.block, own});
            const BlockWalk& next = known != walked.end() ? known->second : walk({item.block, own}, inserted->second);
            here.layers |= next.layers;
            if (next.open)
                here.reaches = std::min(here.reaches, known != walked.end() ? next.order : next.reaches);
        }
        if (here.reaches == here.order) {
            const auto first = openWalks.begin() + static_cast<std::ptrdiff_t>(here.stacked);
            std::uint64_t layers = 0;
            for (auto k = first; k != openWalks.end(); ++k)
                layers |= walked[*k].layers;
            for (auto k = first; k != openWalks.end(); ++k) {
                BlockWalk& member = walked[*k];
                member.layers = layers;
                member.open = false;
            }
            openWalks.erase(first, openWalks.end());
        }
        return here;
    }

    // Only what the drawing shows counts: a block definition is no axis
    // until an insert places it, and a placed one cannot be read as an axis.
    void walkInserts()
    {
        for (const Insert& insert : inserts) {
            const std::uint64_t drawn = drawnBy(insert.block, insert.layer);
            for (std::size_t l = 0; l < names.size(); ++l)
                if (drawn & (std::uint64_t(1) << l))
                    refuse(static_cast<int>(l), insert.line,
                           "dxf文件" + fileText(path) + lineText(insert.line) + "的块参照（INSERT）插入了块“"
                               + insert.block + "”，其中有图层“" + names[l]
                               + "”的多段线：块中的轴线无法读取，请将该块分解后再保存为dxf文件");
        }
    }

    struct PairHash {
        std::size_t operator()(const std::pair<std::string, int>& p) const
        {
            return std::hash<std::string>()(p.first) * 31 + std::hash<int>()(p.second);
        }
    };

    const std::string& path;
    std::string_view text;
    const std::vector<std::string>& names;
    const bool utf8;
    std::vector<Layer> layers;

    Entity entity;
    bool open = false; // an entity has started
    bool keep = false; // its groups are kept
    Section section = Section::Other;
    std::string block;
    std::string badText;
    std::string scratch;
    std::unordered_map<std::string_view, Decoded> decoded;
    const std::pair<const std::string_view, Decoded>* lastDecoded = nullptr;
    Group lastLayer{-1, true, {}, 0};
    int lastLayerIndex = otherLayer;
    std::string escaped;

    std::unordered_map<std::string, std::vector<BlockItem>> blocks;
    std::vector<Insert> inserts;
    std::unordered_map<BlockKey, BlockWalk, PairHash> walked;
    std::vector<BlockKey> openWalks;
    std::size_t walkOrder = 0;
};

} // namespace

Drawing Drawing::read(const std::string& path, const std::vector<std::string>& names)
{
    const Bytes bytes = readBytes(path);
    std::string_view text(bytes.data.get(), bytes.size);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.substr(0, 18) == "AutoCAD Binary DXF")
        notDxf(path, "是二进制DXF文件，请另存为ASCII格式");
    std::vector<Reader::Layer> read = Reader(path, text, names).read();
    Drawing drawing;
    for (std::size_t i = 0; i < names.size(); ++i)
        drawing.layers[names[i]] = {std::move(read[i].axes), std::move(read[i].refusal)};
    return drawing;
}

const AxisLists& Drawing::axes(const std::string& layer) const
{
    const auto it = layers.find(layer);
    if (it == layers.end())
        throw std::logic_error("Drawing::axes: the layer was not read");
    if (!it->second.refusal.empty())
        throw BuildError(it->second.refusal);
    return it->second.axes;
}

} // namespace Girderdesk
