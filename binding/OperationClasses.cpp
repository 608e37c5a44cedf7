#include "binding/Spanpy.h"

namespace spanpy {

void defineOperationClasses(py::module_&) {}

} // namespace spanpy
