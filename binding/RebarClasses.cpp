/*
 * Binds the rebar records and the transverse load-distribution records into the script module with
 * pybind11. defineRebarClasses registers them one after another, and the strings given here, not
 * the C++ identifiers, are the names scripts use. Each binding pairs a string with a member or
 * method pointer, so pairing a string with the wrong member of the same type still compiles.
 * steelBarItem has to be registered before the three item classes built on it, which get their
 * common extras from defRebarItem.
 */
#include "binding/Spanpy.h"

namespace spanpy {

using namespace Spanwork;

namespace {

// The three rebar items built on steelBarItem add only these.
template <class Item>
void defRebarItem(py::class_<Item, steelBarItem>& cls) {
    cls.def(py::init<>());
    // SetBase goes on each item's own class. steelBarItem itself is bound without it, so scripts
    // can't call SetBase on a plain steelBarItem.
    cls.def("SetBase", &Item::SetBase, py::arg("base"));
    // The test is made at compile time: for lengthwaysSteelBarItem the branch is discarded without
    // being instantiated, so that type need not have addSpace or m_SpaceVec. With a plain if, all
    // three types would need both names. The call for slopeSteelBarItem takes the branch; the one
    // for lengthwaysSteelBarItem skips it, and that class binds m_fSpace separately.
    if constexpr (!std::is_same_v<Item, lengthwaysSteelBarItem>) {
        cls.def("addSpace", &Item::addSpace, py::arg("space"));
        member(cls, "m_SpaceVec", &Item::m_SpaceVec);
    }
}

} // namespace

// Rebars and transverse load-distribution models.
void defineRebarClasses(py::module_& m) {
    py::class_<steelBarLayoutItem> layout(m, "steelBarLayoutItem");
    layout.def(py::init<>());
    member(layout, "m_name", &steelBarLayoutItem::m_name);
    member(layout, "m_refLine", &steelBarLayoutItem::m_refLine);
    member(layout, "m_dOffset", &steelBarLayoutItem::m_dOffset);

    // Repeats the three members of steelBarLayoutItem and adds two, but no base class is declared.
    // To pybind11 the types are unrelated, so one is not accepted where the other is expected.
    py::class_<steelBarSecLayoutItem> secLayout(m, "steelBarSecLayoutItem");
    secLayout.def(py::init<>());
    member(secLayout, "m_name", &steelBarSecLayoutItem::m_name);
    member(secLayout, "m_refLine", &steelBarSecLayoutItem::m_refLine);
    member(secLayout, "m_dOffset", &steelBarSecLayoutItem::m_dOffset);
    member(secLayout, "m_totalLen", &steelBarSecLayoutItem::m_totalLen);
    member(secLayout, "m_offsetStartVec", &steelBarSecLayoutItem::m_offsetStartVec);

    // Must stay ahead of the three derived classes: pybind11 refuses to register a class whose
    // declared base is still unknown, and the module would then fail to load.
    py::class_<steelBarItem> bar(m, "steelBarItem");
    bar.def(py::init<>());
    // The arguments are grouped by kind, not by axis: both reference lines come first, then both
    // offsets. A positional call that goes x line, x offset, y line, y offset would mix them up.
    // pybind11 checks at compile time that the number of py::arg entries fits the method, but not
    // that their order does.
    bar.def("addRefPoint", &steelBarItem::addRefPoint, py::arg("xRefLine"), py::arg("yRefLine"), py::arg("xOffset"),
            py::arg("yOffset"), py::arg("mode"), py::arg("radius"));
    bar.def("addLayoutItem", &steelBarItem::addLayoutItem, py::arg("name"), py::arg("refLine"), py::arg("offset"));
    member(bar, "m_name", &steelBarItem::m_name);
    member(bar, "m_steelType", &steelBarItem::m_steelType);
    member(bar, "m_nUtilityType", &steelBarItem::m_nUtilityType);
    member(bar, "m_bFrame", &steelBarItem::m_bFrame);
    member(bar, "m_dDiameter", &steelBarItem::m_dDiameter);
    member(bar, "m_juxtaposition", &steelBarItem::m_juxtaposition);
    member(bar, "m_points", &steelBarItem::m_points);
    member(bar, "m_layouts", &steelBarItem::m_layouts);

    // Naming steelBarItem as the base lets scripts use its members and its two add methods on this
    // class without binding them again.
    py::class_<lengthwaysSteelBarItem, steelBarItem> lengthways(m, "lengthwaysSteelBarItem");
    defRebarItem(lengthways);
    member(lengthways, "m_bCircleJM", &lengthwaysSteelBarItem::m_bCircleJM);
    member(lengthways, "m_fSpace", &lengthwaysSteelBarItem::m_fSpace);
    member(lengthways, "m_nLayout", &lengthwaysSteelBarItem::m_nLayout);

    py::class_<lengthwaysSteelSideWayBarItem, steelBarItem> sideway(m, "lengthwaysSteelSideWayBarItem");
    defRebarItem(sideway);

    py::class_<slopeSteelBarItem, steelBarItem> slope(m, "slopeSteelBarItem");
    defRebarItem(slope);

    // Stands apart from steelBarItem, with no base class and its own spelling: m_Name and
    // m_SteelType here, m_name and m_steelType there. Attribute names are case-sensitive, so
    // script code can't treat the two alike.
    py::class_<stirrupSteelItem> stirrup(m, "stirrupSteelItem");
    stirrup.def(py::init<>());
    member(stirrup, "m_Name", &stirrupSteelItem::m_Name);
    member(stirrup, "m_SteelType", &stirrupSteelItem::m_SteelType);
    member(stirrup, "m_StirrupType", &stirrupSteelItem::m_StirrupType);
    member(stirrup, "m_subSec", &stirrupSteelItem::m_subSec);
    member(stirrup, "m_HorizontalCount", &stirrupSteelItem::m_HorizontalCount);
    member(stirrup, "m_dDiameter", &stirrupSteelItem::m_dDiameter);
    member(stirrup, "m_HorizontalCountH", &stirrupSteelItem::m_HorizontalCountH);
    member(stirrup, "m_dDiameterH", &stirrupSteelItem::m_dDiameterH);
    member(stirrup, "m_dStart", &stirrupSteelItem::m_dStart);
    member(stirrup, "m_dDistance", &stirrupSteelItem::m_dDistance);
    member(stirrup, "m_nLengthwaysCount", &stirrupSteelItem::m_nLengthwaysCount);

    auto bars = classInTurn<SteelBar>(m, "SteelBar");
    bars.def(py::init<>());
    // The four kinds are added through four differently named methods, not through overloads of
    // one name, so a script picks the kind by the method it calls.
    bars.def("addLengthwaysSteelBarItem", &SteelBar::addLengthwaysSteelBarItem, py::arg("item"));
    bars.def("addLengthwaysSteelSideWayBarItem", &SteelBar::addLengthwaysSteelSideWayBarItem, py::arg("item"));
    bars.def("addSlopeSteelBarItem", &SteelBar::addSlopeSteelBarItem, py::arg("item"));
    bars.def("addStirrupSteelItem", &SteelBar::addStirrupSteelItem, py::arg("item"));
    member(bars, "m_name", &SteelBar::m_name);
    member(bars, "m_lengthwaysSteelBarList", &SteelBar::m_lengthwaysSteelBarList);
    member(bars, "m_lengthwaysSteelSideWayBarList", &SteelBar::m_lengthwaysSteelSideWayBarList);
    member(bars, "m_slopeSteelBarList", &SteelBar::m_slopeSteelBarList);
    member(bars, "m_stirrupSteelList", &SteelBar::m_stirrupSteelList);

    // There is no Set method here, unlike the two load records below, so a script fills the eleven
    // members one at a time.
    py::class_<TL_GMStructure> structure(m, "TL_GMStructure");
    structure.def(py::init<>());
    member(structure, "beam_num", &TL_GMStructure::beam_num);
    member(structure, "calculated_span", &TL_GMStructure::calculated_span);
    member(structure, "beam_width", &TL_GMStructure::beam_width);
    member(structure, "Ix", &TL_GMStructure::Ix);
    member(structure, "Iy", &TL_GMStructure::Iy);
    member(structure, "ITx", &TL_GMStructure::ITx);
    member(structure, "ITy", &TL_GMStructure::ITy);
    member(structure, "distance_a", &TL_GMStructure::distance_a);
    member(structure, "tx", &TL_GMStructure::tx);
    member(structure, "ty", &TL_GMStructure::ty);
    member(structure, "GE_ratio", &TL_GMStructure::GE_ratio);

    py::class_<TL_SpecialLoad> special(m, "TL_SpecialLoad");
    // Value-initialised: both members 0.0.
    special.def(py::init<>());
    special.def("Set", &TL_SpecialLoad::Set, py::arg("wheelWeight"), py::arg("wheelDistance"));
    member(special, "m_wheel_weight", &TL_SpecialLoad::m_wheel_weight);
    member(special, "m_wheel_distance", &TL_SpecialLoad::m_wheel_distance);

    py::class_<TL_DeckLayout> deck(m, "TL_DeckLayout");
    deck.def(py::init<>());
    deck.def("Set", &TL_DeckLayout::Set, py::arg("type"), py::arg("width"), py::arg("carCount"), py::arg("deadLoad"),
             py::arg("isManren"));
    member(deck, "m_type", &TL_DeckLayout::m_type);
    member(deck, "m_width", &TL_DeckLayout::m_width);
    member(deck, "m_car_count", &TL_DeckLayout::m_car_count);
    member(deck, "m_dead_load", &TL_DeckLayout::m_dead_load);
    member(deck, "m_isManren", &TL_DeckLayout::m_isManren);

    py::class_<TL_LoadInfo> live(m, "TL_LoadInfo");
    live.def(py::init<>());
    // Takes the same two keywords, in the same order, as TL_SpecialLoad.Set, so a script can add a
    // load without making a TL_SpecialLoad first.
    live.def("addSpecialLoad", &TL_LoadInfo::addSpecialLoad, py::arg("wheelWeight"), py::arg("wheelDistance"));
    // Same five arguments and order as TL_DeckLayout.Set. Scripts call the method by this exact
    // spelling, so changing the string breaks them.
    live.def("addDcekLayout", &TL_LoadInfo::addDcekLayout, py::arg("type"), py::arg("width"), py::arg("carCount"),
             py::arg("deadLoad"), py::arg("isManren"));
    live.def("SetQicheType", &TL_LoadInfo::SetQicheType, py::arg("text"));
    member(live, "m_Qichestr", &TL_LoadInfo::m_Qichestr);
    member(live, "m_deck_position", &TL_LoadInfo::m_deck_position);
    member(live, "m_fDiscount", &TL_LoadInfo::m_fDiscount);
    member(live, "m_vec_specialload", &TL_LoadInfo::m_vec_specialload);
    member(live, "m_vec_DeckLayouts", &TL_LoadInfo::m_vec_DeckLayouts);

    auto tl = classInTurn<KQ4TLModel>(m, "KQ4TLModel");
    tl.def(py::init<>());
    tl.def("SetStructInfo_GG", &KQ4TLModel::SetStructInfo_GG, py::arg("distances"));
    // Keywords are case-sensitive and differ between these setters: lo and ge here, but L and GE
    // in SetStructInfo_PY.
    tl.def("SetStructInfo_GJ", &KQ4TLModel::SetStructInfo_GJ, py::arg("lo"), py::arg("ge"), py::arg("B"), py::arg("I"),
           py::arg("IT"), py::arg("DL"), py::arg("IL"), py::arg("DR"), py::arg("IR"), py::arg("hinge"));
    tl.def("SetStructInfo_PY", &KQ4TLModel::SetStructInfo_PY, py::arg("L"), py::arg("GE"), py::arg("beta"),
           py::arg("I"), py::arg("IT"), py::arg("distances"));
    tl.def("SetStructInfo_GM", &KQ4TLModel::SetStructInfo_GM, py::arg("values"));
    tl.def("SetItemType", py::overload_cast<const std::string&>(&KQ4TLModel::SetItemType), py::arg("text"));
    // overload_cast needs the exact parameter type, hence int& and not int. The reference is to
    // pybind11's own converted number, so anything the method writes there does not reach the
    // script's int. A str never converts to int nor an int to str, so the order of the two
    // overloads does not matter.
    tl.def("SetItemType", py::overload_cast<int&>(&KQ4TLModel::SetItemType), py::arg("code"));
    member(tl, "m_ItemTypeStr", &KQ4TLModel::m_ItemTypeStr);
    member(tl, "m_Item", &KQ4TLModel::m_Item);
    member(tl, "m_vec_GangganDistance", &KQ4TLModel::m_vec_GangganDistance);
    member(tl, "m_vec_PianyaDistance", &KQ4TLModel::m_vec_PianyaDistance);
    member(tl, "m_vec_PianyaI", &KQ4TLModel::m_vec_PianyaI);
    member(tl, "m_Pianya_L", &KQ4TLModel::m_Pianya_L);
    member(tl, "m_Pianya_GE", &KQ4TLModel::m_Pianya_GE);
    member(tl, "m_vec_PianyaIT", &KQ4TLModel::m_vec_PianyaIT);
    member(tl, "m_PianyaBeta", &KQ4TLModel::m_PianyaBeta);
    member(tl, "m_B", &KQ4TLModel::m_B);
    member(tl, "m_I", &KQ4TLModel::m_I);
    member(tl, "m_IT", &KQ4TLModel::m_IT);
    member(tl, "m_DL", &KQ4TLModel::m_DL);
    member(tl, "m_IL", &KQ4TLModel::m_IL);
    member(tl, "m_DR", &KQ4TLModel::m_DR);
    member(tl, "m_IR", &KQ4TLModel::m_IR);
    member(tl, "m_Hinge", &KQ4TLModel::m_Hinge);
    member(tl, "m_Lo", &KQ4TLModel::m_Lo);
    member(tl, "m_GE", &KQ4TLModel::m_GE);
    member(tl, "m_GMstructdata", &KQ4TLModel::m_GMstructdata);
    member(tl, "m_LiveLoad_new", &KQ4TLModel::m_LiveLoad_new);
    member(tl, "m_show_type", &KQ4TLModel::m_show_type);
}

} // namespace spanpy
