# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# tervalon_public_headers(<target>)
#
# Lets the target and its users include the headers of the current source
# folder by their path from the top of the tree ("chart/axes.h"), without giving
# them the rest of the tree: their include directory, in the build tree, holds
# for each header of this one folder a header of one line that includes it.
# No symbolic links, which need a privilege on Windows; compilers and editors
# still report and open the header in the source folder, not a copy.
function(tervalon_public_headers target)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/include")
    # A build tree of before held a link to the source folder here: writing
    # through it would overwrite the sources.
    if(IS_SYMLINK "${include_dir}/${folder}")
        file(REMOVE "${include_dir}/${folder}")
    endif()
    # A header added later is found at the next build, without a new configure.
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(header IN LISTS headers)
        # Written only when its text changes, so that nothing is rebuilt for it.
        file(CONFIGURE OUTPUT "${include_dir}/${folder}/${header}"
             CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
    endforeach()
    target_include_directories(${target} PUBLIC "${include_dir}")
endfunction()
