#include "girderdesk/drawing/LayerNames.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "girderdesk/common/Numbers.h"
#include "girderdesk/common/TextLines.h"

namespace Girderdesk {

namespace {

const std::string girders = "主梁";
const std::string endDiaphragms = "端横梁";
const std::string middleDiaphragms = "中横梁";
const std::string virtualPrefix = "虚拟横梁";

// Full-width Latin letters and digits as the ASCII ones, ASCII letters in
// upper case.
char32_t folded(char32_t c)
{
    if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF10 && c <= 0xFF19))
        c -= 0xFEE0;
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

std::string codePoint(char32_t c)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        hex += digits[(c >> shift) & 15];
    return "U+" + hex;
}

std::string utf8(char32_t c)
{
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::string utf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

// Characters that show nothing: format characters, fillers and variation
// selectors.
bool isInvisible(char32_t c)
{
    return c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5
           || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF
           || c == 0xFFA0 || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A)
           || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Blank characters inside a name, as a message calls them; empty for none.
std::string blankName(char32_t c)
{
    switch (c) {
    case ' ':
        return "空格";
    case '\t':
        return "制表符";
    case 0x3000:
        return "全角空格（U+3000）";
    case 0xA0:
        return "不换行空格（U+00A0）";
    default:
        break;
    }
    return isSpace(c) ? "空白字符（" + codePoint(c) + "）" : std::string();
}

// ASCII punctuation (full-width forms are folded to it first) and the
// punctuation of CJK texts.
bool isPunctuation(char32_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E)
           || c == 0xB7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003)
           || (c >= 0x3008 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301F) || c == 0x30FB || (c >= 0xFF5F && c <= 0xFF65)
           || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFE50 && c <= 0xFE6B);
}

// Other forms of the characters of the tool's layer names: traditional
// forms, the compatibility ideograph that shows as 梁, and 粱, the look-alike
// typed for it.
struct OtherForm {
    char32_t form;
    char32_t character;
    const char* kind; // after the code point, or nothing
};
const OtherForm otherForms[] = {
    {0x6A11, 0x6881, "繁体字"},       // 樑 for 梁
    {0x6A6B, 0x6A2A, "繁体字"},       // 橫 for 横
    {0x865B, 0x865A, "繁体字"},       // 虛 for 虚
    {0x64EC, 0x62DF, "繁体字"},       // 擬 for 拟
    {0xF97A, 0x6881, "CJK兼容汉字"},  // shows as 梁
    {0x7CB1, 0x6881, nullptr},        // 粱
};

const OtherForm* otherForm(char32_t c)
{
    for (const OtherForm& f : otherForms)
        if (f.form == c)
            return &f;
    return nullptr;
}

// A name reduced to what tells the layers apart: characters of another form
// as the tool's, without blanks, punctuation and characters that cannot be
// seen, each of which is noted. origin keeps each kept character as written.
struct Skeleton {
    std::u32string text;
    std::u32string origin;
    std::vector<std::string> forms;  // "“樑”（U+6A11，繁体字）不是“梁”（U+6881）"
    std::vector<std::string> extras; // "空格", "“_”", "看不见的字符U+200B"
};

void note(std::vector<std::string>& notes, const std::string& text)
{
    if (std::find(notes.begin(), notes.end(), text) == notes.end())
        notes.push_back(text);
}

Skeleton skeleton(const std::u32string& name)
{
    Skeleton s;
    for (char32_t c : name) {
        const char32_t f = folded(c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c);
        if (isInvisible(c)) {
            note(s.extras, "看不见的字符" + codePoint(c));
        } else if (const std::string blank = blankName(c); !blank.empty()) {
            note(s.extras, blank);
        } else if (isPunctuation(f)) {
            note(s.extras, "“" + utf8(c) + "”");
        } else if (const OtherForm* form = otherForm(c)) {
            note(s.forms, "“" + utf8(c) + "”（" + codePoint(c) + (form->kind ? std::string("，") + form->kind : "")
                              + "）不是“" + utf8(form->character) + "”（" + codePoint(form->character) + "）");
            s.text += form->character;
            s.origin += c;
        } else {
            s.text += f;
            s.origin += c;
        }
    }
    return s;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isLetter(char32_t c) { return c >= 'A' && c <= 'Z'; }

// Whether text[begin, end) is made of what may stand beside a layer's name
// in a near name: runs of digits, single letters and axis words.
bool isAffix(const std::u32string& text, std::size_t begin, std::size_t end)
{
    static const std::u32string axisWords[] = {U"中心线", U"轴线", U"中线", U"轴", U"线"};
    std::size_t i = begin;
    while (i < end) {
        if (isDigit(text[i])) {
            while (i < end && isDigit(text[i]))
                ++i;
            continue;
        }
        if (isLetter(text[i])) {
            // A word of letters (DIM, TEXT) names something else.
            const bool after = i + 1 < text.size() && isLetter(text[i + 1]);
            const bool before = i > 0 && isLetter(text[i - 1]);
            if (after || before)
                return false;
            ++i;
            continue;
        }
        const auto word = std::find_if(std::begin(axisWords), std::end(axisWords), [&](const std::u32string& w) {
            return i + w.size() <= end && text.compare(i, w.size(), w) == 0;
        });
        if (word == std::end(axisWords))
            return false;
        i += word->size();
    }
    return true;
}

std::u32string decoded(std::string_view name) { return decodeUtf8(std::string(name)); }

struct Core {
    std::u32string text;
    const std::string* layer; // nullptr: a virtual layer
    bool divided;             // 横隔梁 for 横梁
};

// The tool's name in a skeleton, with what surrounds it; the virtual layers
// take the letter that follows, or the width a digit numbers.
std::optional<NearLayerName> match(const Skeleton& s)
{
    static const Core cores[] = {
        {U"主梁", &girders, false},         {U"端横梁", &endDiaphragms, false}, {U"端横隔梁", &endDiaphragms, true},
        {U"中横梁", &middleDiaphragms, false}, {U"中横隔梁", &middleDiaphragms, true}, {U"虚拟横梁", nullptr, false},
        {U"虚拟横隔梁", nullptr, true},
    };
    for (const Core& core : cores) {
        for (std::size_t at = s.text.find(core.text); at != std::u32string::npos; at = s.text.find(core.text, at + 1)) {
            std::size_t rest = at + core.text.size();
            std::vector<std::string> parts = s.forms;
            if (core.divided)
                parts.push_back("“" + utf8(s.origin.substr(at, core.text.size())) + "”中的“横隔梁”应为“横梁”");
            std::string layer = core.layer ? *core.layer : virtualPrefix;
            if (!core.layer) {
                const bool letter = rest < s.text.size() && isLetter(s.text[rest])
                                    && !(rest + 1 < s.text.size() && isLetter(s.text[rest + 1]));
                std::size_t digits = rest;
                int width = 0;
                while (digits < s.text.size() && isDigit(s.text[digits]) && width <= 26)
                    width = width * 10 + static_cast<int>(s.text[digits++] - '0');
                if (letter) {
                    layer += static_cast<char>(s.text[rest]);
                    ++rest;
                } else if (width >= 1 && width <= 26) {
                    layer += static_cast<char>('A' + width - 1);
                    parts.push_back("虚拟横梁的图层以字母A至Z区分宽度，第" + numberText(static_cast<long long>(width))
                                    + "个宽度的图层是“" + layer + "”，不是“" + utf8(s.origin.substr(at, digits - at)) + "”");
                    rest = digits;
                } else {
                    layer += 'A';
                    parts.push_back("少了区分宽度的字母：虚拟横梁的图层以字母A至Z区分宽度，第1个宽度的图层是“" + layer + "”");
                }
            }
            if (!isAffix(s.text, 0, at) || !isAffix(s.text, rest, s.text.size()))
                continue;
            std::vector<std::string> extras = s.extras;
            if (at > 0)
                extras.insert(extras.begin(), "“" + utf8(s.origin.substr(0, at)) + "”");
            if (rest < s.text.size())
                extras.push_back("“" + utf8(s.origin.substr(rest)) + "”");
            if (!extras.empty()) {
                std::string more = "多了";
                for (std::size_t k = 0; k < extras.size(); ++k)
                    more += (k ? "、" : "") + extras[k];
                parts.push_back(more);
            }
            std::string difference;
            for (const std::string& part : parts)
                difference += (difference.empty() ? "" : "；") + part;
            return NearLayerName{layer, difference};
        }
    }
    return std::nullopt;
}

// A bound external reference puts "NAME$0$" before each of its layers, an
// attached one "NAME|".
std::size_t boundPrefix(const std::u32string& name)
{
    std::size_t prefix = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '|') {
            prefix = i + 1;
        } else if (name[i] == '$') {
            std::size_t j = i + 1;
            while (j < name.size() && isDigit(name[j]))
                ++j;
            if (j > i + 1 && j < name.size() && name[j] == '$') {
                prefix = j + 1;
                i = j;
            }
        }
    }
    return prefix;
}

} // namespace

std::string foldedLayerName(std::string_view name)
{
    std::string out;
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char c : name)
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        return out;
    }
    if (!isUtf8Text(std::string(name)))
        return std::string(name);
    for (char32_t c : decoded(name))
        appendUtf8(out, folded(c));
    return out;
}

bool sameLayerName(std::string_view a, std::string_view b) { return foldedLayerName(a) == foldedLayerName(b); }

bool isAxisLayer(std::string_view name)
{
    const std::string f = foldedLayerName(name);
    if (f.size() == virtualPrefix.size() + 1 && f.compare(0, virtualPrefix.size(), virtualPrefix) == 0)
        return f.back() >= 'A' && f.back() <= 'Z';
    return f == girders || f == endDiaphragms || f == middleDiaphragms;
}

std::optional<NearLayerName> nearAxisLayer(std::string_view name)
{
    if (isAxisLayer(name) || !isUtf8Text(std::string(name)))
        return std::nullopt;
    const std::u32string whole = decoded(name);
    const std::size_t prefix = boundPrefix(whole);
    std::optional<NearLayerName> near = match(skeleton(whole.substr(prefix)));
    if (!near || prefix == 0)
        return near;
    const std::string bound = "“" + utf8(whole.substr(0, prefix)) + "”是绑定外部参照后加上的前缀";
    near->difference = near->difference.empty() ? bound : bound + "；" + near->difference;
    return near;
}

std::string nearLayerRefusal(const std::string& where, const std::string& name, std::size_t polylines,
                             const NearLayerName& near)
{
    const std::string count = polylines > 1 ? "（该图层共有" + numberText(static_cast<long long>(polylines)) + "条多段线）" : "";
    return where + "在图层“" + name + "”上" + count + "，这个图层名与工具读取的图层“" + near.layer + "”相近但不相同："
           + near.difference + "。这些线不会被读取，请将它们移到图层“" + near.layer + "”上（或将该图层改名为“" + near.layer
           + "”）后再保存为dxf文件";
}

} // namespace Girderdesk
