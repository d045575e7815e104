# The WebAssembly build's program (cmake/wasm32-emscripten.cmake), included
# from CMakeLists.txt once the program's target exists; web/CMakeLists.txt
# builds the page around it.
#
#   build/web/gauss-seidel.js, .wasm   the program: `node build/web/gauss-seidel.js`
#                                      runs it on the standard devices, and the
#                                      page loads the same two files
#
# The program reaches its host through three imported functions
# (src/console/platform/web_devices.cpp, web_host_imports.js); a read may
# wait for the page, so the module is built with ASYNCIFY, which suspends
# the program there and resumes it with the typed line.
set(GAUSS_SEIDEL_WEB_SEAM ${PROJECT_SOURCE_DIR}/src/console/platform)

# What any program linked with the web seam needs: the imports, and the
# suspension at a read. ASYNCIFY instruments every function that may be on
# the stack when a read waits, and must assume so of any that calls through
# a pointer, as the output buffer does to write: but writing never reads
# (the held blocks go out before the read, from a call that has returned),
# so the output buffer, busy in every trace line, is left as it is.
add_library(gauss_seidel_web_host INTERFACE)
target_link_options(gauss_seidel_web_host INTERFACE
  "--js-library=${GAUSS_SEIDEL_WEB_SEAM}/web_host_imports.js" -sASYNCIFY "-sASYNCIFY_IMPORTS=[gauss_seidel_host_read]"
  "-sASYNCIFY_REMOVE=[OutputBuffer::*]")
set_property(TARGET gauss_seidel_web_host PROPERTY INTERFACE_LINK_DEPENDS ${GAUSS_SEIDEL_WEB_SEAM}/web_host_imports.js)

# The program: a module factory, createGaussSeidel({host, wasmBinary}),
# whose runMain(args) runs main and resolves with the exit status; run by
# node as a script, it runs itself on node's standard streams. Nothing of
# emscripten's file system or stdio is linked in. Its memory is fixed at
# 8 MiB, the bound the native program is tested against (it needs less
# than 6): a program that kept what it read would fail to allocate.
target_link_libraries(gauss-seidel PRIVATE gauss_seidel_web_host)
# It also exports the factor explorer's one function
# (src/solver/web/factor_explorer_export.cpp), which the page calls with ccall.
target_sources(gauss-seidel PRIVATE ${PROJECT_SOURCE_DIR}/src/solver/web/factor_explorer_export.cpp)
target_link_options(gauss-seidel PRIVATE -sINITIAL_MEMORY=8388608
  -sMODULARIZE -sEXPORT_NAME=createGaussSeidel -sENVIRONMENT=web,node -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sFILESYSTEM=0 "-sEXPORTED_FUNCTIONS=[_main,_malloc,_gauss_seidel_explore_factor]" "-sEXPORTED_RUNTIME_METHODS=[ccall,allocateUTF8]"
  "--post-js=${GAUSS_SEIDEL_WEB_SEAM}/web_run_main.js" "--extern-post-js=${GAUSS_SEIDEL_WEB_SEAM}/web_node_main.js")
set_property(TARGET gauss-seidel APPEND PROPERTY LINK_DEPENDS
  ${GAUSS_SEIDEL_WEB_SEAM}/web_run_main.js ${GAUSS_SEIDEL_WEB_SEAM}/web_node_main.js)
