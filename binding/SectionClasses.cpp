#include "binding/Spanpy.h"

namespace spanpy {

void defineSectionClasses(py::module_& m) {
    // Module-local: another extension may bind its own vector of texts.
    auto texts = py::bind_vector<std::vector<std::string>>(m, "VectorString");
    copySourceFirst(texts);
}

} // namespace spanpy
