# What the install scripts' checks share: installing and uninstalling as a
# user would, the files a prefix holds, and what the desktop (gio, with a
# home of its own that sees only the prefix and the system) makes of a
# library file.
#   BUILD   the build folder
#   SOURCE  the source tree
#   SCRATCH an empty folder of the check's own
cmake_minimum_required(VERSION 3.25)

# cmake --install into the prefix, with the environment's variables as
# `cmake -E env` takes them; the output is in the variable named `output`.
function(install_into prefix output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install --prefix ${prefix} failed (${result}):\n${out}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# The documented command that removes the install from the prefix.
function(uninstall_from prefix)
  execute_process(COMMAND ${SOURCE}/scripts/uninstall.sh ${prefix} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/uninstall.sh ${prefix} failed (${result}):\n${out}")
  endif()
endfunction()

# The files below the folder, sorted, with their full paths; symbolic links
# count as files.
function(files_under folder out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${folder}/*")
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The files below the prefix that the desktop's cache tools wrote.
function(cache_files prefix out)
  file(GLOB_RECURSE type_database LIST_DIRECTORIES false "${prefix}/share/mime/*")
  list(FILTER type_database EXCLUDE REGEX "/share/mime/packages/")
  file(GLOB entry_cache "${prefix}/share/applications/mimeinfo.cache")
  set(caches ${type_database} ${entry_cache})
  list(SORT caches)
  set(${out} "${caches}" PARENT_SCOPE)
endfunction()

function(expect_same what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    string(REPLACE ";" "\n  " expected "${expected}")
    string(REPLACE ";" "\n  " actual "${actual}")
    message(FATAL_ERROR "${what}: expected\n  ${expected}\nbut found\n  ${actual}")
  endif()
endfunction()

# The manifest in the prefix, as its list of paths.
function(manifest_of prefix out)
  set(manifest ${prefix}/share/vq700z-editor/install_manifest.txt)
  if(NOT EXISTS ${manifest})
    message(FATAL_ERROR "no manifest in ${prefix}")
  endif()
  file(STRINGS ${manifest} lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The desktop as gio sees it with only the system's and these data
# folders: the library file's type, and the menu entry that opens the type.
function(desktop_view data_folders file type_out entry_out)
  set(home ${SCRATCH}/home)
  file(MAKE_DIRECTORY ${home})
  find_program(gio gio NO_CACHE)
  if(NOT gio)
    message(FATAL_ERROR "gio is not installed (apt-get install libglib2.0-bin)")
  endif()
  set(environment HOME=${home} XDG_DATA_HOME=${home}/.local/share XDG_CONFIG_HOME=${home}/.config
                  "XDG_DATA_DIRS=${data_folders}:/usr/share" GIO_USE_VFS=local LC_ALL=C.UTF-8)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${gio} info -a standard::content-type ${file}
                  OUTPUT_VARIABLE info RESULT_VARIABLE result)
  string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${info}")
  if(NOT result EQUAL 0 OR NOT found)
    message(FATAL_ERROR "gio info ${file} failed (${result}): ${info}")
  endif()
  set(${type_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${gio} mime application/x-vq700z-library
                  OUTPUT_VARIABLE mime)
  string(REGEX MATCH "Default application for [^:]*: ([^\n]*)" found "${mime}")
  set(${entry_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# A library file's first bytes, which its type's magic knows.
function(write_library_file path)
  file(WRITE ${path} "47300AlD")
endfunction()
