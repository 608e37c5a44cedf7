# Installs Spancore into a folder of the build tree, then configures, builds
# and runs the consumer project against it, as a user of the package would.
# Run with cmake -P; BUILD_DIR, CONSUMER_SOURCE, GENERATOR, CXX_COMPILER,
# CXX_LAUNCHER (may be empty), CXX_FLAGS and CONFIG are given by the test.
set(prefix "${BUILD_DIR}/consumer-test/prefix")
set(binary "${BUILD_DIR}/consumer-test/build")
file(REMOVE_RECURSE "${BUILD_DIR}/consumer-test")

macro(fail text)
    message(FATAL_ERROR "${text}")
endmacro()
include("${CMAKE_CURRENT_LIST_DIR}/TestCommands.cmake")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config_args})
run("${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${binary}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_BUILD_TYPE=${CONFIG}")
# A few jobs only: ctest runs other tests beside this one.
run("${CMAKE_COMMAND}" --build "${binary}" --parallel 3 ${config_args})
run("${binary}/spancore_consumer" "${binary}/model.json")
