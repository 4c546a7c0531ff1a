# Installs the build into a fresh prefix, as `cmake --install` does, and
# checks the picture of every icon put in the icon theme there. Run as
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DCHECK=<qt_icon_tests> -P installed_icons.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QUORVANE_ICON_ROOT=${PREFIX}/share/icons/hicolor" "${CHECK}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the installed icons are not whole and centred")
endif()
