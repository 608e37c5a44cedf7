#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names of the layers the tool reads axes from, and the names that only
// resemble them: a character of the wrong form, one that cannot be seen,
// another word or something added.
namespace Girderdesk {

// A layer name as the reader compares it: ASCII letters in upper case, and
// full-width Latin letters and digits (as an input method in full-width mode
// types them) as the ASCII ones. The name is UTF-8; bytes that are not are
// kept as they are.
std::string foldedLayerName(std::string_view name);

// Whether two layer names name the same layer.
bool sameLayerName(std::string_view a, std::string_view b);

// The layers the tool reads axes from, whether a run asks for them or not:
// "主梁", "端横梁", "中横梁" and "虚拟横梁" followed by a letter A to Z.
bool isAxisLayer(std::string_view name);

// A name that is none of the tool's layers but one of them with another form
// of a character (traditional, a compatibility ideograph, a look-alike),
// characters that cannot be seen, spaces or punctuation, "横隔梁" for "横梁",
// digits, a single letter or an axis word (轴线, 中心线 …) before or after it,
// or the prefix of a bound external reference ("桥$0$端横梁"); for the
// virtual layers also a digit or nothing for the letter. Ordinary layers of a
// drawing (标注, 0, 轴线, 桥墩, 主梁轮廓, DIM …) resemble none.
struct NearLayerName {
    std::string layer;      // the tool's layer it resembles
    std::string difference; // how it differs, for a message
};
std::optional<NearLayerName> nearAxisLayer(std::string_view name);

// The message that refuses polylines on a layer whose name only resembles
// one of the tool's layers: where names the first of them ("dxf文件“…”第12行
//起的多段线"), polylines counts those on the layer.
std::string nearLayerRefusal(const std::string& where, const std::string& name, std::size_t polylines,
                             const NearLayerName& near);

} // namespace Girderdesk
