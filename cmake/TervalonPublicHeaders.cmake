# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# tervalon_public_headers(<target>)
#
# Lets the target and its users include the headers of the current source
# folder by their path from the top of the tree ("ui/axes.h"), without giving
# them the rest of the tree: their include directory, in the build tree, holds
# a link to this one folder.
function(tervalon_public_headers target)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/include")
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY "${include_dir}/${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_dir}/${folder}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${include_dir}")
endfunction()
