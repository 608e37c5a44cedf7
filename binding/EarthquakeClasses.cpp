/*
 * Registers with a Python module the classes that describe an earthquake analysis, using pybind11.
 * Most of them are plain records: Python creates an empty one and then sets its attributes, which
 * are bound one by one to C++ data members. EarthquakeJsonInterface is the collector, with methods
 * for adding masses, loads, supports, connections, dampers, waves and pushover cases. The records
 * are registered before it, so pybind11 already knows their Python names when it writes the
 * signatures of the collector's methods. Everything happens in one function that takes the module
 * and keeps no state of its own.
 */
#include "binding/Spanpy.h"

namespace spanpy {

using namespace Spanwork;

// An explicit specialization has to be declared before the first use that would instantiate it.
// Here that use is the Unheld<EarthquakePlasticHinge> parameter of addPlasticHinge, so this must
// stay above the function.
template <>
struct UnheldName<EarthquakePlasticHinge> {
    // const_name builds a compile-time signature descriptor whose type depends on the text's
    // length, hence auto rather than a spelled-out type.
    static constexpr auto name = py::detail::const_name("EarthquakePlasticHinge");
};

// An earthquake case: its general settings, connections, dampers, seismic
// input, loads and pushover cases.
void defineEarthquakeClasses(py::module_& m) {
    using General = EarthquakeAnalysisGeneral;
    // The local variable is only a counted reference to the Python class; the module holds its
    // own, so the class outlives this function.
    py::class_<General> general(m, "EarthquakeAnalysisGeneral");
    // The constructor takes no arguments, so EarthquakeAnalysisGeneral(note="a") raises TypeError.
    // Callers create the object first and then assign g.note = "a".
    general.def(py::init<>());
    member(general, "note", &General::note);
    member(general, "checkComponent", &General::checkComponent);
    member(general, "modNumber", &General::modNumber);
    member(general, "spectrumReduction", &General::spectrumReduction);
    member(general, "internalForceReduction", &General::internalForceReduction);
    member(general, "timeHistoryRule", &General::timeHistoryRule);
    member(general, "considerInternalForce", &General::considerInternalForce);
    member(general, "dampingRatio", &General::dampingRatio);
    member(general, "checkMethod", &General::checkMethod);
    member(general, "outputNormalSecStrengthByM", &General::outputNormalSecStrengthByM);
    member(general, "foundationMFactor", &General::foundationMFactor);
    member(general, "foundationCapacityFactor", &General::foundationCapacityFactor);
    member(general, "loadToQuality", &General::loadToQuality);

    py::class_<NonlinearConnection> nonlinear(m, "NonlinearConnection");
    nonlinear.def(py::init<>());
    // EarthquakeDamping goes through this same helper, so a change to it reaches both classes.
    defConnectionEnds(nonlinear);
    member(nonlinear, "directionAngle", &NonlinearConnection::directionAngle);
    member(nonlinear, "direction", &NonlinearConnection::direction);
    member(nonlinear, "stiffness", &NonlinearConnection::stiffness);
    member(nonlinear, "stiffness2nd", &NonlinearConnection::stiffness2nd);
    member(nonlinear, "yieldStrength", &NonlinearConnection::yieldStrength);
    member(nonlinear, "characteristic", &NonlinearConnection::characteristic);

    py::class_<EarthquakeDamping> damping(m, "EarthquakeDamping");
    damping.def(py::init<>());
    defConnectionEnds(damping);
    // The Python attribute keeps the m_ prefix of the C++ member. The string is what scripts see,
    // so renaming it breaks them even though the C++ still compiles.
    member(damping, "m_bground", &EarthquakeDamping::m_bground);
    member(damping, "directionAngle", &EarthquakeDamping::directionAngle);
    member(damping, "stiffnessCoeff", &EarthquakeDamping::stiffnessCoeff);
    member(damping, "dampingFactor", &EarthquakeDamping::dampingFactor);
    member(damping, "dampingExponent", &EarthquakeDamping::dampingExponent);

    py::class_<ResponseSpectrum> spectrum(m, "ResponseSpectrum");
    spectrum.def(py::init<>());
    member(spectrum, "hRule", &ResponseSpectrum::hRule);
    member(spectrum, "vRule", &ResponseSpectrum::vRule);
    // The Ptr attributes are bound to C++ members of their own, separate from hRule and vRule
    // above.
    member(spectrum, "hRulePtr", &ResponseSpectrum::hRulePtr);
    member(spectrum, "vRulePtr", &ResponseSpectrum::vRulePtr);
    member(spectrum, "hFunction", &ResponseSpectrum::hFunction);
    member(spectrum, "vFunction", &ResponseSpectrum::vFunction);
    member(spectrum, "calcDirection", &ResponseSpectrum::calcDirection);
    member(spectrum, "combinationMethod", &ResponseSpectrum::combinationMethod);
    member(spectrum, "directionCombination", &ResponseSpectrum::directionCombination);
    member(spectrum, "effectRule", &ResponseSpectrum::effectRule);
    member(spectrum, "vAngle", &ResponseSpectrum::vAngle);

    py::class_<SeismicWave> wave(m, "SeismicWave");
    wave.def(py::init<>());
    member(wave, "name", &SeismicWave::name);
    member(wave, "wave", &SeismicWave::wave);

    py::class_<TimeHistory> history(m, "TimeHistory");
    history.def(py::init<>());
    member(history, "name", &TimeHistory::name);
    member(history, "method", &TimeHistory::method);
    member(history, "angle", &TimeHistory::angle);
    member(history, "lWave", &TimeHistory::lWave);
    member(history, "tWave", &TimeHistory::tWave);
    member(history, "vWave", &TimeHistory::vWave);
    member(history, "time", &TimeHistory::time);
    member(history, "timeStep", &TimeHistory::timeStep);
    member(history, "stepNum", &TimeHistory::stepNum);
    member(history, "linear", &TimeHistory::linear);
    member(history, "deviation", &TimeHistory::deviation);
    member(history, "iterationNum", &TimeHistory::iterationNum);
    member(history, "period", &TimeHistory::period);

    // The class takes the short name Load in the module. pybind11 refuses a second class with the
    // same name in one scope, and the error appears when the module is imported, not when it is
    // compiled.
    py::class_<Load> loads(m, "Load");
    loads.def(py::init<>());
    member(loads, "linearLoad", &Load::linearLoad);
    member(loads, "pointLoad", &Load::pointLoad);

    py::class_<EarthquakePushover> pushover(m, "EarthquakePushover");
    pushover.def(py::init<>());
    member(pushover, "name", &EarthquakePushover::name);
    member(pushover, "pushoverLoad", &EarthquakePushover::pushoverLoad);
    member(pushover, "movingValue", &EarthquakePushover::movingValue);
    member(pushover, "checkPoint", &EarthquakePushover::checkPoint);
    // The attribute has three l's, as in the C++ member, and Python code must use exactly that
    // spelling.
    member(pushover, "installledComponent", &EarthquakePushover::installledComponent);
    member(pushover, "dEqualFraction", &EarthquakePushover::dEqualFraction);
    // checkComponent and checkMethod also exist on EarthquakeAnalysisGeneral, but these are bound
    // to the pushover case's own members.
    member(pushover, "checkComponent", &EarthquakePushover::checkComponent);
    member(pushover, "checkMethod", &EarthquakePushover::checkMethod);

    using Quake = EarthquakeJsonInterface;
    py::class_<Quake> quake(m, "EarthquakeJsonInterface");
    quake.def(py::init<>());
    // With the default constructor above, both EarthquakeJsonInterface() and
    // EarthquakeJsonInterface(name="a") work.
    quake.def(py::init<const std::string&>(), py::arg("name"));
    // A bare member pointer compiles only while the method has a single overload; adding another
    // in C++ calls for py::overload_cast, as with addStiffnessFactor. The py::arg names are part
    // of the Python interface, since callers may pass them as keywords.
    quake.def("addPointMass", &Quake::addPointMass, py::arg("texts"), py::arg("mass"));
    quake.def("addLinearMass", &Quake::addLinearMass, py::arg("beginTexts"), py::arg("endTexts"), py::arg("mass"));
    quake.def("addPointLoad", &Quake::addPointLoad, py::arg("load"));
    quake.def("addLinearLoad", &Quake::addLinearLoad, py::arg("load"));
    // Tried in this order; they differ in their number of arguments.
    quake.def("addStiffnessFactor",
              py::overload_cast<const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&>(&Quake::addStiffnessFactor),
              py::arg("t1"), py::arg("t2"), py::arg("t3"), py::arg("t4"), py::arg("t5"));
    // A call such as addStiffnessFactor("a", "b", 1) fails the five-string form on its argument
    // count and lands here. Neither form has default values, so four arguments match nothing and
    // raise TypeError.
    quake.def("addStiffnessFactor",
              py::overload_cast<const std::string&, const std::string&, int>(&Quake::addStiffnessFactor),
              py::arg("component"), py::arg("node"), py::arg("selectMethod"));
    quake.def("addBoundarySupport", &Quake::addBoundarySupport, py::arg("support"));
    quake.def("addMasterSlave", &Quake::addMasterSlave, py::arg("constraint"));
    quake.def("addFreedomRelease", &Quake::addFreedomRelease, py::arg("release"));
    quake.def("addElasticConnection", &Quake::addElasticConnection, py::arg("connection"));
    quake.def("addNonlinear", &Quake::addNonlinear, py::arg("connection"));
    quake.def("addDamping", &Quake::addDamping, py::arg("damping"));
    // A lambda is needed because the parameter is the Unheld wrapper and not the hinge itself, so
    // the method's address cannot be bound directly. The conversion of the argument fails before
    // the body runs; the body still has to compile against the C++ method.
    quake.def(
        "addPlasticHinge", [](Quake& self, const Unheld<EarthquakePlasticHinge>& hinge) { self.addPlasticHinge(hinge.value); },
        py::arg("hinge"), "EarthquakePlasticHinge is no Spanpy class: no value is taken, every call raises TypeError.");
    quake.def("setResponseSpectrum", &Quake::setResponseSpectrum, py::arg("spectrum"));
    quake.def("addWave", &Quake::addWave, py::arg("wave"));
    quake.def("addTHistory", &Quake::addTHistory, py::arg("history"));
    quake.def("addPushover", &Quake::addPushover, py::arg("pushover"));
    // Only name and general are bound as attributes on this class; the other inputs go in through
    // the methods above.
    member(quake, "name", &Quake::name);
    member(quake, "general", &Quake::general);
}

} // namespace spanpy
