#include "girderdesk/drawing/Drawing.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/Text.h"
#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/DrawingChecks.h"
#include "girderdesk/drawing/DrawingMessages.h"
#include "girderdesk/drawing/LayerNames.h"
#include "girderdesk/common/FileErrors.h"
#include "girderdesk/common/LineCursor.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/common/TextLines.h"

namespace Girderdesk {

namespace {

std::string lineText(std::size_t line) { return "第" + numberText(static_cast<long long>(line)) + "行"; }

std::string fileText(const std::string& path) { return "“" + path + "”"; }

[[noreturn]] void notDxf(const std::string& path, const std::string& why)
{
    throw BuildError("不是有效的ASCII DXF文件：" + fileText(path) + why);
}

// The bytes of a file, read in place.
struct Bytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// A large room for a file's bytes may take huge pages where the system gives
// them: a fresh process filling 4 KB pages one fault at a time spent several
// times as long on the faults as on the copy. Only advice: memory the heap
// reuses, already in place, is unchanged.
std::unique_ptr<char[]> roomFor(std::size_t size)
{
    std::unique_ptr<char[]> room(new char[size]);
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(room.get()) + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(room.get()) + size) / page * page;
    if (size >= (std::size_t(2) << 20) && end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    return room;
}

Bytes readBytes(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        const int error = errno;
        throw BuildError("无法打开dxf文件" + fileText(path) + "：" + errnoText(error));
    }
    // In one piece when the size is known; the room is not cleared first.
    struct stat info;
    std::size_t room = 65536;
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode))
        room = static_cast<std::size_t>(info.st_size) + 1;
    Bytes bytes{roomFor(room), 0};
    for (;;) {
        if (bytes.size == room) {
            std::unique_ptr<char[]> larger = roomFor(2 * room);
            std::memcpy(larger.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(larger);
            room *= 2;
        }
        const std::size_t wanted = room - bytes.size;
        const std::size_t n = std::fread(bytes.data.get() + bytes.size, 1, wanted, file.get());
        const int error = errno;
        bytes.size += n;
        if (n < wanted && std::ferror(file.get()))
            throw BuildError("无法读取dxf文件" + fileText(path) + "：" + errnoText(error));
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
        if (atEnd || !lines.next(code))
            return false;
        const std::size_t line = lines.number();
        if (!codes.read(code, g.code))
            notDxf(path, lineText(line) + "应为整数组码");
        if (!lines.next(value))
            notDxf(path, lineText(line) + "的组码之后缺少值");
        g.value = value;
        g.ascii = lines.ascii();
        g.line = line;
        atEnd = g.code == 0 && asciiTrim(value) == "EOF";
        return true;
    }

    // Whether "0 / EOF" was read.
    bool ended() const { return atEnd; }

private:
    const std::string& path;
    LineCursor lines;
    CodeLines codes;
    bool atEnd = false;
};

// What the reader takes from the header: the release ($ACADVER, "AC1015"
// gives 1015; 0 where there is none), the drawing units ($INSUNITS, -1
// where there is none) and the code page declared ($DWGCODEPAGE, empty where
// there is none). Only the header is read; a file that is no DXF has none
// of them here.
struct Header {
    int release = 0;
    std::string version;
    int units = -1;
    std::string codePage;
};

Header readHeader(const std::string& path, std::string_view text)
{
    Header header;
    try {
        Groups groups(path, text);
        Group g{};
        bool sectionStarts = false;
        while (groups.next(g)) {
            // The header comes first; past its end, or in another section,
            // there is nothing more to find.
            if ((g.code == 0 && asciiTrim(g.value) == "ENDSEC")
                || (sectionStarts && g.code == 2 && asciiTrim(g.value) != "HEADER"))
                break;
            sectionStarts = g.code == 0 && asciiTrim(g.value) == "SECTION";
            if (g.code != 9)
                continue;
            const std::string_view variable = asciiTrim(g.value);
            if (variable == "$ACADVER" && groups.next(g) && g.code == 1) {
                const std::string_view version = asciiTrim(g.value);
                int release = 0;
                const char* last = version.data() + version.size();
                if (version.substr(0, 2) == "AC") {
                    const auto result = std::from_chars(version.data() + 2, last, release);
                    if (result.ec == std::errc() && result.ptr == last) {
                        header.release = release;
                        header.version = std::string(version);
                    }
                }
            } else if (variable == "$INSUNITS" && groups.next(g) && g.code == 70) {
                int units = 0;
                if (readCode(g.value, units))
                    header.units = units;
            } else if (variable == "$DWGCODEPAGE" && groups.next(g) && g.code == 3) {
                header.codePage = std::string(asciiTrim(g.value));
            }
        }
    } catch (const BuildError&) {
        // The full read names the fault.
    }
    return header;
}

// The DXF format's own rule: text is UTF-8 from release 2007 (AC1021) on.
// Earlier releases say little reliable about their texts (writers declare
// code page 1252 over UTF-8): a file whose non-ASCII texts are all UTF-8 is
// read as UTF-8, any other as code page 936 where it declares that or no
// code page; in any other code page it declares only ASCII names are read.
struct Encoding {
    bool utf8 = false;
    bool byRelease = false;
    std::size_t otherText = 0; // the line of the first value that is not UTF-8
    bool gbk = true;           // not UTF-8: code page 936
};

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
    if (isOtherLineEntity(type))
        return Kind::OtherLine;
    return Kind::Other;
}

// The sections the reader reads.
enum class Section { Other, Blocks, Entities };

// Where a layer stands among the layers kept: its index, or one of these.
const int otherLayer = -1;
const int inheritedLayer = -2; // layer "0" or BYBLOCK inside a block: the insert's layer

// DXF names (layers, code pages) do not tell ASCII letters' case apart.
bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

// The declared code pages read as code page 936: none, 936 itself and
// GB2312, which it holds.
bool readsAsGbk(const std::string& codePage)
{
    return codePage.empty() || sameText(codePage, "ANSI_936") || sameText(codePage, "GB2312");
}

// A declared text as a message shows it: its bytes where it is no ASCII.
std::string declaredText(const std::string& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return ascii ? text : "（字节为" + bytesText(text) + "）";
}

// A name that did not decode: its bytes and the line of the value.
struct BadName {
    std::size_t line = 0; // 0: the name decoded
    std::string bytes;
};

// A polyline, another line entity or an insert inside a block definition.
struct BlockItem {
    Kind kind;
    int layer;
    std::string block; // of an insert
    std::size_t line;  // of its type
    std::string_view type;
    int flags;
    BadName badLayer, badBlock;
};

// An insert of model space.
struct Insert {
    std::string block;
    int layer;
    std::size_t line;
    BadName badBlock;
};

// The girder layer: its spans are checked as spans.
const char* const girderLayer = "主梁";

// No prefabricated girder spans more than this (m); a drawing in centimetres
// or decimetres does.
const double longestSpan = 100.0;

// Vertices closer than this (m) are one vertex drawn twice.
const double sameVertex = 0.001;

// How many of the layers that hold lines a message names.
const std::size_t namedLayers = 5;

// One pass over the groups, keeping the axes of the layers asked for.
class Reader {
public:
    // Before release 2007 the encoding is taken as UTF-8 until a value says
    // otherwise (see notUtf8).
    Reader(const std::string& path, std::string_view text, const std::vector<std::string>& names,
           const Header& header, const Encoding& encoding)
        : path(path), text(text), names(names), header(header), encoding(encoding),
          tryingUtf8(encoding.utf8 && !encoding.byRelease), layers(names.size()),
          readsGirders(std::find(names.begin(), names.end(), girderLayer) != names.end())
    {
        // The walk through blocks keeps one bit per layer.
        if (names.size() > 64)
            throw std::logic_error("Drawing::read: more than 64 layers");
        for (const std::string& name : names)
            foldedNames.push_back(foldedLayerName(name));
    }

    struct Layer {
        AxisLists axes;
        std::vector<std::size_t> starts;                 // the entity line of each polyline
        std::vector<std::vector<std::size_t>> vertices;  // the line of each vertex's X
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
            if (tryingUtf8 && !g.ascii && !isUtf8Value(g.value)) {
                notUtf8At = g.line + 1;
                return {};
            }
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
        walkInserts();
        refuseNearNames();
        // A name that does not decode is no layer the tool reads; it tells why
        // the axes are missing, not what is wrong with axes that were found.
        if (!bad.message.empty() && !axesFound())
            throw BuildError(bad.message);
        if (open && entity.kind == Kind::Polyline)
            throw BuildError("dxf文件不完整：" + fileText(path) + lineText(entity.line)
                             + "起的多段线之后文件就结束了，文件可能被截断");
        // g is the last group read.
        if (section == Section::Entities)
            throw BuildError("dxf文件不完整：" + fileText(path) + "的ENTITIES段没有以ENDSEC结束，文件读到"
                             + lineText(g.line + 1) + "“" + std::string(value(g)) + "”就结束了，可能被截断");
        // A writer that failed half-way leaves a file without its end, often
        // before it came to any entity.
        if (!groups.ended() && !entitiesRead)
            throw BuildError("dxf文件不完整：" + fileText(path) + "在ENTITIES段之前就结束了（文件读到"
                             + lineText(g.line + 1) + "“" + std::string(value(g))
                             + "”，没有文件结束标记EOF），可能被截断：图形的实体（轴线）都在ENTITIES段中");
        checkGirders();
        return std::move(layers);
    }

    // Whether a line stands on the girder layer, read or refused; where the
    // girder layer is not asked for, on any layer that is.
    bool axesFound() const
    {
        const auto holds = [](const Layer& l) { return !l.axes.X.empty() || !l.refusal.empty(); };
        const auto girders = std::find(names.begin(), names.end(), girderLayer);
        if (girders != names.end())
            return holds(layers[static_cast<std::size_t>(girders - names.begin())]);
        return std::any_of(layers.begin(), layers.end(), holds);
    }

    // The line of the first value that is not UTF-8 where the read took the
    // file for UTF-8 and stopped there; 0 where it did not.
    std::size_t notUtf8() const { return notUtf8At; }

    // After the read, the layers not asked for that hold polylines and,
    // where the girders were asked for, their polylines.
    std::vector<OtherLayer> otherLayers() const
    {
        std::vector<OtherLayer> layers;
        for (const OtherLayerRead& other : others)
            layers.push_back(other.layer);
        return layers;
    }
    std::vector<OtherPolyline> otherPolylines() { return std::move(otherLines); }

private:
    // The same text usually follows itself (an entity's layer).
    bool isUtf8Value(std::string_view raw)
    {
        if (raw == lastUtf8)
            return true;
        if (!isUtf8Text(scratch.assign(raw)))
            return false;
        lastUtf8 = raw;
        return true;
    }

    struct Entity {
        std::string_view type;
        Kind kind = Kind::Other;
        std::size_t line = 0; // of its type
        // The first group of the codes read (code -1: none).
        Group name, layer, space, flags;
        std::vector<Group> groups; // of a polyline
        bool inAppData = false;    // inside 102 "{NAME" … 102 "}"
    };

    void record(const Group& g)
    {
        // Application-defined groups and extended data belong to other
        // programs: none of their values is the entity's.
        if (g.code == 102) {
            const std::string_view v = asciiTrim(g.value);
            if (!v.empty() && v.front() == '{')
                entity.inAppData = true;
            else if (v == "}")
                entity.inAppData = false;
            return;
        }
        if (entity.inAppData || (g.code >= 1000 && g.code <= 1071))
            return;
        Group* first = g.code == 2 ? &entity.name : g.code == 8 ? &entity.layer : g.code == 67 ? &entity.space
                       : g.code == 70 ? &entity.flags : nullptr;
        if (first && first->code < 0)
            *first = g;
        if (entity.kind == Kind::Polyline)
            entity.groups.push_back(g);
    }

    // The text in UTF-8, or false where the file's encoding does not hold it.
    bool toUtf8(std::string& text) const
    {
        if (encoding.utf8)
            return isUtf8Text(text);
        if (!encoding.gbk)
            return false;
        Spanwork::StrictConversion converted = Spanwork::convertStrict(text, "CP936", "UTF-8");
        // UTF-8 read as code page 936 mostly takes pairs of its user-defined
        // area: such a name is UTF-8 in the wrong place, not a name in 936.
        const bool read = converted.error == 0 && !(converted.userDefined && isUtf8Text(text));
        text = read ? std::move(converted.text) : std::string();
        return read;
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
        if (!d.valid)
            d = layerInGbk(raw, std::move(d));
        lastDecoded = &*decoded.emplace(raw, std::move(d)).first;
        return lastDecoded->second;
    }

    // Writers that fill their template's header (GDAL/OGR, ezdxf given the
    // encoding name "cp936") declare code page 1252 over the code page 936
    // names they were handed: before release 2007, a name the declared code
    // page does not hold is one of the tool's layers, or a name that only
    // resembles one, where its bytes are that name in code page 936. Any
    // other stays undecoded.
    Decoded layerInGbk(std::string_view raw, Decoded undecoded) const
    {
        if (encoding.byRelease || encoding.utf8 || encoding.gbk)
            return undecoded;
        Spanwork::StrictConversion converted = Spanwork::convertStrict(std::string(raw), "CP936", "UTF-8");
        std::string text = trimSpace(converted.text);
        const std::string name = decodeUnicodeEscapes(text);
        if (converted.error != 0 || !(isAxisLayer(name) || nearAxisLayer(name)))
            return undecoded;
        return {true, std::move(text)};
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
        // An escaped blank at an end is stripped as a written one is.
        escaped = trimSpace(decodeUnicodeEscapes(text));
        return escaped;
    }

    // The first value of a code decoded as a name; empty when absent.
    std::string name(const Group& first) { return std::string(name(first.code < 0 ? nullptr : &first)); }

    // A layer or block name the reader uses. One that does not decode is
    // kept by its bytes, which no decoded name equals, with where it stands.
    std::string usedName(const Group& first, BadName& badName)
    {
        if (first.code < 0 || first.ascii || decode(first.value).valid)
            return name(first);
        const std::string_view bytes = asciiTrim(first.value);
        badName = {first.line + 1, std::string(bytes)};
        return "\xFF" + badName.bytes;
    }

    // A block as messages name it: by its bytes where its name did not decode.
    static std::string blockText(const std::string& name)
    {
        if (!name.empty() && name.front() == '\xFF')
            return "块（字节为" + bytesText(std::string_view(name).substr(1)) + "）";
        return "块“" + name + "”";
    }

    // The first used name in file order that does not decode fails the read
    // where the axes are not found, by its bytes, its line and what to change.
    void noteBad(const BadName& badName, const char* what)
    {
        if (badName.line == 0 || badName.line >= bad.line)
            return;
        const std::string where = "dxf文件" + fileText(path) + lineText(badName.line);
        bad.line = badName.line;
        if (encoding.byRelease) {
            // Mostly code page 936 saved into a template of a later release.
            const Spanwork::StrictConversion gbk = Spanwork::convertStrict(badName.bytes, "CP936", "UTF-8");
            bad.message = where + "不是有效的UTF-8文本：" + what + "的字节为" + bytesText(badName.bytes)
                          + (gbk.error == 0 ? "，按GBK（代码页936）读是“" + gbk.text + "”" : "")
                          + "，而2007及以后版本的DXF文件为UTF-8编码。请将图形另存为DXF 2007或更高版本（UTF-8编码），"
                            "或另存为更早的版本并以代码页936（简体中文）保存";
            return;
        }
        const std::string save = "：请将图形另存为DXF 2007或更高版本，或以代码页936（简体中文）保存";
        if (!encoding.gbk) {
            const std::string utf8 = isUtf8Text(badName.bytes)
                                         ? "；它是UTF-8文本，但文件" + lineText(encoding.otherText)
                                               + "的文字不是UTF-8，所以整个文件不能按UTF-8读取"
                                         : "";
            bad.message = where + "的" + what + "不是ASCII文本（字节为" + bytesText(badName.bytes)
                          + "），而文件声明的代码页（$DWGCODEPAGE）为" + declaredText(header.codePage)
                          + "：只能读取代码页936（简体中文，ANSI_936）的文字，以及DXF 2007及以后版本的UTF-8文字" + utf8
                          + save;
            return;
        }
        const std::string why = isUtf8Text(badName.bytes)
                                    ? "，是UTF-8文本，但文件" + lineText(encoding.otherText)
                                          + "的文字不是UTF-8，所以整个文件按GBK（代码页936）读取"
                                    : "，不是有效的UTF-8，也不是有效的GBK（代码页936）文本";
        bad.message = where + "含有GBK（代码页936）中无效的字节序列：" + what + "的字节为" + bytesText(badName.bytes) + why
                      + save;
    }

    // The layer of the entity among those kept; the same layer usually
    // follows itself.
    int layerIndex()
    {
        if (entity.layer.code >= 0 && lastLayer.code >= 0 && entity.layer.value == lastLayer.value)
            return lastLayerIndex;
        BadName badLayer;
        const std::string layer = usedName(entity.layer, badLayer);
        noteBad(badLayer, "图层名");
        lastLayer = entity.layer;
        lastLayerIndex = layerIndex(layer);
        return lastLayerIndex;
    }

    int layerIndex(std::string_view layer) const
    {
        const std::string folded = foldedLayerName(layer);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (foldedNames[i] == folded)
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
        entity.inAppData = false;
        open = true;
        anyEntity = anyEntity || (section == Section::Entities && entity.kind != Kind::EndSection);
        if (entity.kind == Kind::EndSection) {
            entitiesRead = entitiesRead || section == Section::Entities;
            section = Section::Other;
        }
        if (entity.kind == Kind::EndBlock || entity.kind == Kind::EndSection)
            block.clear();
        const Kind k = entity.kind;
        const bool drawn = k == Kind::Polyline || k == Kind::Insert || k == Kind::OtherLine;
        keep = k == Kind::Section || k == Kind::Block || (section == Section::Entities && drawn)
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
            BadName ignored; // only a block that is followed must decode
            block = usedName(entity.name, ignored);
        }
    }

    int flags()
    {
        int flag = 0;
        return entity.flags.code >= 0 && readCode(entity.flags.value, flag) ? flag : 0;
    }

    void blockItem()
    {
        BlockItem item{entity.kind, otherLayer, "", entity.line, entity.type, flags(), {}, {}};
        // No layer group is layer "0".
        const std::string layer = entity.layer.code < 0 ? "0" : usedName(entity.layer, item.badLayer);
        item.layer = layer == "0" || sameText(layer, "BYBLOCK") ? inheritedLayer : layerIndex(layer);
        if (entity.kind == Kind::Insert)
            item.block = usedName(entity.name, item.badBlock);
        blocks[block].push_back(std::move(item));
    }

    void modelSpace()
    {
        const bool polyline = entity.kind == Kind::Polyline, insert = entity.kind == Kind::Insert;
        // Paper space (group 67 = 1) holds sheets and views, never an axis.
        int space = 0;
        if (entity.space.code >= 0 && readCode(entity.space.value, space) && space != 0)
            return;
        const int layer = layerIndex();
        if (insert) {
            Insert placed{"", layer, entity.line, {}};
            placed.block = usedName(entity.name, placed.badBlock);
            inserts.push_back(std::move(placed));
            return;
        }
        if (layer == otherLayer) {
            noteLineLayer();
            if (polyline)
                otherPolyline();
            return;
        }
        if (!layers[layer].refusal.empty())
            return;
        if (polyline) {
            axis(static_cast<std::size_t>(layer));
            return;
        }
        const std::string r12 = header.release != 0 && header.release <= 1009 ? header.version : std::string();
        refuse(layer, entity.line,
               "dxf文件" + fileText(path) + lineText(entity.line) + "的" + lineEntityName(entity.type, flags()) + "（"
                   + std::string(entity.type) + "）在图层“" + names[layer] + "”上"
                   + lineEntityAdvice(entity.type, names[layer], r12));
    }

    // A layer that holds lines but is none of those asked for, named when
    // the girder layer is empty.
    void noteLineLayer()
    {
        if (entity.layer.code >= 0 && lastNoted.code >= 0 && entity.layer.value == lastNoted.value)
            return;
        lastNoted = entity.layer;
        if (entity.layer.code >= 0 && !entity.layer.ascii && !decode(entity.layer.value).valid)
            return;
        std::string layer = entity.layer.code < 0 ? "0" : name(entity.layer);
        if (isAxisLayer(layer))
            return;
        // The first ones in file order are named, the others counted.
        if (lineLayerSet.insert(layer).second && lineLayers.size() < namedLayers)
            lineLayers.push_back(std::move(layer));
    }

    // A polyline of a layer not asked for: counted by its layer, whose name
    // may only resemble one asked for, and kept where the girders are read,
    // for the lines that stand where an axis would.
    void otherPolyline()
    {
        const std::size_t index = otherLayerIndex();
        OtherLayerRead& other = others[index];
        if (++other.layer.polylines == 1)
            other.layer.line = entity.line;
        if (other.asked >= 0 || !readsGirders)
            return;
        std::vector<Vertex> vertices;
        if (planeVertices(vertices))
            otherLines.push_back({index, other.layer.polylines, entity.line, std::move(vertices)});
    }

    // The entry of the entity's layer among the layers not asked for; the
    // same layer usually follows itself.
    std::size_t otherLayerIndex()
    {
        const std::string_view raw = entity.layer.code < 0 ? std::string_view("0") : entity.layer.value;
        if (lastOther != others.size() && raw == lastOtherRaw)
            return lastOther;
        lastOtherRaw = raw;
        if (const auto known = othersByRaw.find(raw); known != othersByRaw.end())
            return lastOther = known->second;
        OtherLayerRead read;
        if (entity.layer.code < 0 || entity.layer.ascii || decode(entity.layer.value).valid) {
            read.layer.name = entity.layer.code < 0 ? "0" : name(entity.layer);
            read.layer.shown = "图层“" + read.layer.name + "”";
        } else {
            read.layer.shown = undecodedLayerText(asciiTrim(entity.layer.value));
        }
        const auto same = othersByName.find(read.layer.shown);
        if (same != othersByName.end()) {
            othersByRaw.emplace(raw, same->second);
            return lastOther = same->second;
        }
        if (!read.layer.name.empty())
            if ((read.near = nearAxisLayer(read.layer.name)))
                read.asked = layerIndex(read.near->layer);
        lastOther = others.size();
        othersByRaw.emplace(raw, lastOther);
        othersByName.emplace(read.layer.shown, lastOther);
        others.push_back(std::move(read));
        return lastOther;
    }

    // A name that does not decode, as a message names its layer: read in
    // code page 936 where the file is not UTF-8 and its bytes are valid there,
    // else by its bytes.
    std::string undecodedLayerText(std::string_view bytes) const
    {
        if (!encoding.utf8) {
            const Spanwork::StrictConversion converted = Spanwork::convertStrict(std::string(bytes), "CP936", "UTF-8");
            if (converted.error == 0)
                return "图层“" + trimSpace(converted.text) + "”";
        }
        return "图层（名称的字节为" + bytesText(bytes) + "）";
    }

    // The vertices of the polyline as numbers, where all of them read and it
    // lies in the drawing's plane.
    bool planeVertices(std::vector<Vertex>& vertices)
    {
        bool y = true;
        for (const Group& g : entity.groups) {
            double number = 0;
            const bool coordinate = g.code == 10 || g.code == 20;
            const bool extrusion = g.code == 210 || g.code == 220 || g.code == 230;
            if ((!coordinate && !extrusion) || parseDecimal(std::string(value(g)), number) != NumberRead::Ok) {
                if (coordinate || extrusion)
                    return false;
                continue;
            }
            if (extrusion && (g.code == 230 ? !(number > 0.0) : number != 0.0))
                return false;
            if (g.code == 10) {
                if (!y)
                    return false;
                vertices.push_back({number, 0.0});
                y = false;
            } else if (g.code == 20 && !y) {
                vertices.back().y = number;
                y = true;
            }
        }
        return y && vertices.size() >= 2;
    }

    // Polylines on a layer whose name only resembles one asked for refuse
    // that layer from the first of them.
    void refuseNearNames()
    {
        for (const OtherLayerRead& other : others)
            if (other.asked >= 0)
                refuse(other.asked, other.layer.line,
                       nearLayerRefusal("dxf文件" + fileText(path) + lineText(other.layer.line) + "起的多段线",
                                        other.layer.name, other.layer.polylines, *other.near));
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
        Layer& kept = layers[layer];
        const std::string where = "dxf文件" + fileText(path) + lineText(entity.line) + "起的"
                                  + polylinePlace(layerName, kept.axes.X.size() + 1);
        const std::string refusal = straightness(where);
        if (!refusal.empty()) {
            refuse(static_cast<int>(layer), entity.line, refusal);
            return;
        }
        std::vector<std::string> X, Y;
        std::vector<std::size_t> vertexLines;
        std::size_t vertexWithoutY = 0; // from 1
        for (const Group& g : entity.groups) {
            if (g.code == 10) {
                if (vertexWithoutY == 0 && Y.size() < X.size())
                    vertexWithoutY = X.size();
                X.emplace_back(value(g));
                vertexLines.push_back(g.line + 1);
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
        kept.axes.X.push_back(std::move(X));
        kept.axes.Y.push_back(std::move(Y));
        kept.starts.push_back(entity.line);
        kept.vertices.push_back(std::move(vertexLines));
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

    // The girder layer's polylines are girders: each vertex stands at a
    // girder end or a pier, once, and no span is longer than a girder can
    // be. An empty girder layer names the layers that do hold lines.
    void checkGirders()
    {
        const auto asked = std::find(names.begin(), names.end(), girderLayer);
        if (asked == names.end())
            return;
        Layer& girders = layers[static_cast<std::size_t>(asked - names.begin())];
        const AxisTexts& X = girders.axes.X;
        if (!girders.refusal.empty())
            return;
        if (X.empty()) {
            if (!anyEntity)
                girders.refusal = noEntity();
            else if (!lineLayers.empty())
                girders.refusal = emptyGirderLayer();
            return;
        }
        // Coordinates that are no numbers and lengths beyond a double are
        // refused by the span lengths themselves; spans of kilometres are
        // girder spans too long like any other.
        const std::size_t G = X.size();
        std::vector<std::vector<Vertex>> vertices;
        std::vector<std::vector<double>> lengths(G);
        try {
            for (std::size_t i = 0; i < G; ++i)
                vertices.push_back(polylineVertices(X[i], girders.axes.Y[i], girderLayer));
        } catch (const BuildError&) {
            return;
        }
        for (std::size_t i = 0; i < G; ++i)
            for (std::size_t m = 1; m < vertices[i].size(); ++m) {
                const Vertex &a = vertices[i][m - 1], &b = vertices[i][m];
                lengths[i].push_back(std::hypot(b.x - a.x, b.y - a.y));
                if (!std::isfinite(lengths[i].back()))
                    return;
            }
        for (std::size_t i = 0; i < G; ++i) {
            const std::vector<Vertex>& v = vertices[i];
            const std::string where = "dxf文件" + fileText(path) + lineText(girders.starts[i]) + "起的" + girderPlace(i, G);
            for (std::size_t m = 1; m < v.size(); ++m) {
                if (lengths[i][m - 1] <= sameVertex) {
                    girders.refusal = where + "的第" + numberText(static_cast<long long>(m + 1)) + "个顶点("
                                      + numberText(roundDecimals(v[m].x, 3)) + ", " + numberText(roundDecimals(v[m].y, 3))
                                      + ")（" + lineText(girders.vertices[i][m]) + "）与第"
                                      + numberText(static_cast<long long>(m))
                                      + "个顶点重合（相距不到1 mm）：主梁的每个顶点应是梁端或墩的位置，每处只画一个顶点，"
                                        "请删除重复的顶点";
                    return;
                }
                const double span = roundDecimals(lengths[i][m - 1], 3);
                if (span > longestSpan) {
                    girders.refusal = where + "的第" + numberText(static_cast<long long>(m)) + "跨长" + numberText(span)
                                      + " m，超过100 m：预制梁的跨径不超过100 m，轴线应以米为单位绘制"
                                      + declaredUnitsNote(header.units) + "，请将图形换算为米后再保存为dxf文件";
                    return;
                }
            }
        }
    }

    // A writer that dropped every entity leaves a file without any. An
    // ENTITIES section that began has ended here: one left open is refused
    // as cut off, and a section that begins inside it is an entity.
    std::string noEntity() const
    {
        return "dxf文件" + fileText(path) + "中没有任何实体（" + (entitiesRead ? "ENTITIES段是空的" : "没有ENTITIES段")
               + "）：没有主梁，无法生成模型。导出该文件的程序可能没有写出图形中的线（有的程序另存为R12格式时会丢掉所有"
                 "轻量多段线）：请在CAD程序中打开原图，另存为DXF R2000或更高版本后再试";
    }

    std::string emptyGirderLayer() const
    {
        std::string layers;
        for (const std::string& layer : lineLayers)
            layers += (layers.empty() ? "“" : "、“") + layer + "”";
        if (lineLayerSet.size() > lineLayers.size())
            layers += "等" + numberText(static_cast<long long>(lineLayerSet.size())) + "个图层";
        return std::string("dxf文件的图层“") + girderLayer + "”中没有多段线：没有主梁，无法生成模型。图中的线在图层" + layers
               + "上：主梁的轴线应画在图层“" + girderLayer + "”上，每片主梁一条轻量多段线";
    }

    // What a block draws on the layers asked for, where its entities on
    // layer "0" take the inherited layer: lightweight polylines and other
    // lines, one bit per layer. Each block is walked once per inherited layer.
    // Blocks may insert each other in a cycle: the blocks of one cycle, each
    // with its inherited layer, all reach each other, so they draw the same
    // layers, settled once the walk is back at the first of them (strongly
    // connected components, found as they close).
    using BlockKey = std::pair<std::string, int>;

    struct BlockWalk {
        std::size_t order;   // when the walk came to it
        std::size_t reaches; // the earliest open walk it leads back to
        std::size_t stacked; // its place among the open walks
        std::uint64_t polylines, lines;
        bool open;           // its cycle is not settled yet
    };

    const BlockWalk* drawnBy(const std::string& name, int inherited)
    {
        const auto items = blocks.find(name);
        if (items == blocks.end())
            return nullptr;
        const auto known = walked.find({name, inherited});
        return known != walked.end() ? &known->second : &walk({name, inherited}, items->second);
    }

    BlockWalk& walk(const BlockKey& key, const std::vector<BlockItem>& items)
    {
        // Map entries stay where they are while the map grows.
        BlockWalk& here = walked[key];
        here = {walkOrder, walkOrder, openWalks.size(), 0, 0, true};
        ++walkOrder;
        openWalks.push_back(key);
        for (const BlockItem& item : items) {
            // A block that is followed uses the names in it.
            noteBad(item.badLayer, "图层名");
            const int own = item.layer == inheritedLayer ? key.second : item.layer;
            if (item.kind != Kind::Insert) {
                if (own >= 0)
                    (item.kind == Kind::Polyline ? here.polylines : here.lines) |= std::uint64_t(1) << own;
                continue;
            }
            const auto inserted = blocks.find(item.block);
            if (inserted == blocks.end())
                continue;
            noteBad(item.badBlock, "块名");
            const auto known = walked.find({item.block, own});
            const BlockWalk& next = known != walked.end() ? known->second : walk({item.block, own}, inserted->second);
            here.polylines |= next.polylines;
            here.lines |= next.lines;
            if (next.open)
                here.reaches = std::min(here.reaches, known != walked.end() ? next.order : next.reaches);
        }
        if (here.reaches == here.order) {
            const auto first = openWalks.begin() + static_cast<std::ptrdiff_t>(here.stacked);
            std::uint64_t polylines = 0, lines = 0;
            for (auto k = first; k != openWalks.end(); ++k) {
                polylines |= walked[*k].polylines;
                lines |= walked[*k].lines;
            }
            for (auto k = first; k != openWalks.end(); ++k) {
                BlockWalk& member = walked[*k];
                member.polylines = polylines;
                member.lines = lines;
                member.open = false;
            }
            openWalks.erase(first, openWalks.end());
        }
        return here;
    }

    // The first line entity other than a lightweight polyline that the block
    // draws on the layer, depth first in file order.
    const BlockItem* lineOn(const std::string& name, int inherited, int layer, std::set<BlockKey>& seen) const
    {
        const auto items = blocks.find(name);
        if (items == blocks.end() || !seen.insert({name, inherited}).second)
            return nullptr;
        for (const BlockItem& item : items->second) {
            const int own = item.layer == inheritedLayer ? inherited : item.layer;
            if (item.kind == Kind::OtherLine && own == layer)
                return &item;
            if (item.kind == Kind::Insert)
                if (const BlockItem* found = lineOn(item.block, own, layer, seen))
                    return found;
        }
        return nullptr;
    }

    // Only what the drawing shows counts: a block definition is no axis
    // until an insert places it, and a placed one cannot be read as an axis.
    void walkInserts()
    {
        for (const Insert& insert : inserts) {
            const BlockWalk* drawn = drawnBy(insert.block, insert.layer);
            if (!drawn)
                continue;
            noteBad(insert.badBlock, "块名");
            const std::string placed = "dxf文件" + fileText(path) + lineText(insert.line) + "的块参照（INSERT）插入了"
                                       + blockText(insert.block) + "，其中有图层“";
            const std::string rule = "：块中的轴线无法读取，请将该块分解后再保存为dxf文件";
            for (std::size_t l = 0; l < names.size(); ++l) {
                const std::uint64_t bit = std::uint64_t(1) << l;
                if (drawn->polylines & bit) {
                    refuse(static_cast<int>(l), insert.line, placed + names[l] + "”的多段线" + rule);
                } else if (drawn->lines & bit) {
                    std::set<BlockKey> seen;
                    const BlockItem* line = lineOn(insert.block, insert.layer, static_cast<int>(l), seen);
                    const std::string what = line ? std::string(lineEntityName(line->type, line->flags)) + "（"
                                                        + std::string(line->type) + "，" + lineText(line->line) + "）"
                                                  : std::string("线");
                    refuse(static_cast<int>(l), insert.line, placed + names[l] + "”的" + what + rule);
                }
            }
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
    const Header header;
    const Encoding encoding;
    const bool tryingUtf8;
    std::size_t notUtf8At = 0;
    std::string_view lastUtf8;
    std::string scratch;
    std::vector<Layer> layers;

    Entity entity;
    bool open = false;         // an entity has started
    bool keep = false;         // its groups are kept
    bool entitiesRead = false; // an ENTITIES section has ended
    bool anyEntity = false;    // in an ENTITIES section, of model or paper space
    Section section = Section::Other;
    std::string block;
    struct {
        std::size_t line = std::numeric_limits<std::size_t>::max();
        std::string message;
    } bad;
    std::unordered_map<std::string_view, Decoded> decoded;
    const std::pair<const std::string_view, Decoded>* lastDecoded = nullptr;
    Group lastLayer{-1, true, {}, 0};
    int lastLayerIndex = otherLayer;
    std::string escaped;
    Group lastNoted{-1, true, {}, 0};
    std::vector<std::string> lineLayers; // the first few, in file order
    std::unordered_set<std::string> lineLayerSet;

    struct OtherLayerRead {
        OtherLayer layer;
        std::optional<NearLayerName> near;
        int asked = otherLayer; // the layer asked for that its name resembles
    };
    std::vector<std::string> foldedNames;
    const bool readsGirders;
    std::vector<OtherLayerRead> others;
    std::unordered_map<std::string_view, std::size_t> othersByRaw;
    std::unordered_map<std::string, std::size_t> othersByName;
    std::string_view lastOtherRaw;
    std::size_t lastOther = 0;
    std::vector<OtherPolyline> otherLines;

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
    const Header header = readHeader(path, text);
    Encoding encoding;
    encoding.utf8 = true;
    encoding.byRelease = header.release >= 1021;
    auto reader = std::make_unique<Reader>(path, text, names, header, encoding);
    std::vector<Reader::Layer> read = reader->read();
    // A file before release 2007 with a text that is not UTF-8 is read again,
    // as code page 936.
    if (reader->notUtf8() != 0) {
        encoding.utf8 = false;
        encoding.otherText = reader->notUtf8();
        encoding.gbk = readsAsGbk(header.codePage);
        reader = std::make_unique<Reader>(path, text, names, header, encoding);
        read = reader->read();
    }
    Drawing drawing;
    for (std::size_t i = 0; i < names.size(); ++i)
        drawing.layers[names[i]] = {std::move(read[i].axes), std::move(read[i].refusal)};
    drawing.others = reader->otherLayers();
    drawing.otherLines = reader->otherPolylines();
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
