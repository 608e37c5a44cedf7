#include "core/KQ4ModelRelation.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4BridgeItem>& item)
{
    io.text("strType", item.strType, Presence::Unchecked);
    io.value("dWidth", item.dWidth);
    io.value("nLayout", item.nLayout);
}

void to_json(json& j, const KQ4BridgeItem& item) { writeFields(j, item); }

void from_json(const json& j, KQ4BridgeItem& item) { readFields(j, item); }

namespace {

// A list of a relation as a custom entry: a value that is not an array is
// of the wrong type, the library's type error 302, as for any other key.
// Each element is default-constructed once and then read; the list replaces
// the member or is appended to it.
template <class T, class Element>
auto arrayOf(ListMode mode, Element readElement)
{
    return [mode, readElement](const json& value, std::vector<T>& out) {
        if (!value.is_array())
            throw json::type_error::create(302, "type must be array, but is " + std::string(value.type_name()),
                                           &value);
        // A local copy: g++ 12 takes the captured empty lambda for uninitialized.
        const Element element = readElement;
        std::vector<T> items = detail::readElements<T>(value, element);
        if (mode == ListMode::Replace)
            out.clear();
        out.reserve(out.size() + items.size());
        for (T& item : items)
            out.push_back(std::move(item));
    };
}

template <class T, class Element>
auto writtenAs(Element writeElement)
{
    return [writeElement](json& value, const std::vector<T>& list) {
        value = json::array();
        for (const T& item : list) {
            json element;
            writeElement(element, item);
            value.push_back(std::move(element));
        }
    };
}

const auto readName = [](const json& e, std::string& name) { name = textFrom(e); };
const auto writeName = [](json& e, const std::string& name) { e = string_to_utf8(name); };
const auto readNumber = [](const json& e, double& x) { getValue(e, x); };
const auto writeNumber = [](json& e, double x) { e = x; };

} // namespace

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4ModelRelation>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("mainModel", r.mainModel);
    io.text("slaveModel", r.slaveModel);
    io.text("slaveGJ", r.slaveGJ);
    io.text("stageName", r.stageName);
    io.text("mainQiche", r.mainQiche);
    io.text("mainRenqun", r.mainRenqun);
    io.value("qicheAlfa", r.qicheAlfa, Presence::Checked);
    io.value("renqunAlfa", r.renqunAlfa, Presence::Checked);
    io.value("loadAlfa", r.loadAlfa, Presence::Checked);
    io.value("dL", r.dL, Presence::Checked);
    io.value("dR", r.dR, Presence::Checked);
    io.custom("supportNames", r.supportNames, arrayOf<std::string>(ListMode::Append, readName),
              writtenAs<std::string>(writeName));
    io.custom("fuBanPos", r.fuBanPos, arrayOf<double>(ListMode::Replace, readNumber), writtenAs<double>(writeNumber),
              Presence::Checked);
    io.custom("bidgeWidths", r.bidgeWidths, arrayOf<KQ4BridgeItem>(ListMode::Append, readElementFields),
              writtenAs<KQ4BridgeItem>(writeElementFields), Presence::Checked);
}

void to_json(json& j, const KQ4ModelRelation& r) { writeFields(j, r); }

void from_json(const json& j, KQ4ModelRelation& r) { readFields(j, r); }

} // namespace Spanwork
