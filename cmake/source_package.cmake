# The source tarball, `cmake --build BUILD --target package_source`:
# gauss-seidel-VERSION.tar.gz, one folder gauss-seidel-VERSION/ holding the
# files git tracks, as they are in the working tree (the changelog among
# them). .ci/check-source-tarball checks it, and builds and tests it where
# there is no git.
#
# CPack copies nothing of the source folder by itself: the files come from an
# install component of their own, `source`, which only package_source
# installs. Its file list is git's own (`git ls-files`), read when the
# tarball is made, so that it follows every `git add` and `git rm`. A tree
# that is not a git checkout of the project (the unpacked tarball itself)
# has no such list, and making its source package stops with a message.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "")
set(CPACK_SOURCE_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};source;/")

if(GAUSS_SEIDEL_GIT_CHECKOUT)
  string(CONFIGURE [[
    execute_process(COMMAND "@GIT_EXECUTABLE@" -C "@PROJECT_SOURCE_DIR@" -c core.quotePath=off ls-files
      OUTPUT_VARIABLE tracked_files COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" tracked_files "${tracked_files}")
    string(REPLACE "\n" ";" tracked_files "${tracked_files}")
    foreach(file IN LISTS tracked_files)
      if(NOT EXISTS "@PROJECT_SOURCE_DIR@/${file}")
        message(FATAL_ERROR "${file} is tracked by git but missing from the working tree: "
          "restore it or remove it with git rm before making the source tarball")
      endif()
      get_filename_component(folder "${file}" DIRECTORY)
      file(INSTALL "@PROJECT_SOURCE_DIR@/${file}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}"
        USE_SOURCE_PERMISSIONS MESSAGE_NEVER)
    endforeach()
  ]] GAUSS_SEIDEL_INSTALL_TRACKED_FILES @ONLY)
  install(CODE "${GAUSS_SEIDEL_INSTALL_TRACKED_FILES}" COMPONENT source EXCLUDE_FROM_ALL)
else()
  install(CODE "message(FATAL_ERROR \"The source tarball holds the files git tracks, and \
${PROJECT_SOURCE_DIR} is not a git checkout of ${PROJECT_NAME}: make it from one\")"
    COMPONENT source EXCLUDE_FROM_ALL)
endif()
