#include "binding/Spanpy.h"

namespace spanpy {

// The calls fix the registration order of the classes.
void defineSpanpyModule(py::module_& m) {
    defineListViews();
    translateLibraryErrors();
    defineSectionClasses(m);
    defineStructureClasses(m);
    defineStageClasses(m);
    defineOperationClasses(m);
    defineProjectClasses(m);
    compareByPlace(m);
    describeMembers();
}

} // namespace spanpy

PYBIND11_MODULE(Spanpy, m) {
    spanpy::defineSpanpyModule(m);
}
