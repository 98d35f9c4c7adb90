# Installs the build into empty prefixes, one with a space in its path, and
# checks that a desktop finds the editor there: the program, a menu entry
# that starts it for library files, its icon in each size, the type of
# those files, and a manifest that lists every file put there. Without the
# desktop's cache tools, the install says which packages bring them.
#   cmake -DBUILD=<build folder> -DSOURCE=<source tree> -DSCRATCH=<folder> -P check_install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_checks.cmake)
file(REMOVE_RECURSE ${SCRATCH})

function(expect_file prefix path)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${prefix}/${path}")
  endif()
endfunction()

# A PNG's width and height stand in its header at bytes 16 and 20.
function(expect_square_png path size)
  file(READ ${path} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 16 dimensions)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size "${hex_size}")
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
    message(FATAL_ERROR "${path} is not a ${size}x${size} PNG (${header})")
  endif()
endfunction()

# The Exec line of each prefix: the program's path bare where it can be,
# as xdg-open's generic mode needs; quoted where the path has a space.
set(prefixes "${SCRATCH}/prefix" "${SCRATCH}/a prefix")
set(execs "Exec=${SCRATCH}/prefix/bin/vq700z-editor %F" "Exec=\"${SCRATCH}/a prefix/bin/vq700z-editor\" %F")
foreach(prefix exec IN ZIP_LISTS prefixes execs)
  install_into(${prefix} output)

  expect_file(${prefix} bin/vq700z-editor)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${prefix}/bin/vq700z-editor UNRESOLVED_DEPENDENCIES_VAR missing)
  if(missing)
    message(FATAL_ERROR "the installed editor needs libraries that are not found: ${missing}")
  endif()

  expect_file(${prefix} share/applications/vq700z-editor.desktop)
  set(entry ${prefix}/share/applications/vq700z-editor.desktop)
  file(READ ${entry} text)
  foreach(line [[Type=Application]] "${exec}" [[Icon=vq700z-editor]] [[MimeType=application/x-vq700z-library;]])
    string(FIND "\n${text}" "\n${line}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "${entry} lacks the line ${line}:\n${text}")
    endif()
  endforeach()

  foreach(size 48 128 256)
    set(icon share/icons/hicolor/${size}x${size}/apps/vq700z-editor.png)
    expect_file(${prefix} ${icon})
    expect_square_png(${prefix}/${icon} ${size})
  endforeach()

  set(type share/mime/packages/vq700z-editor.xml)
  expect_file(${prefix} ${type})
  file(READ ${prefix}/${type} xml)
  foreach(part [[type="application/x-vq700z-library"]] [[pattern="*.vq700z_all"]] [[value="47300AlD"]])
    string(FIND "${xml}" "${part}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${type} lacks ${part}")
    endif()
  endforeach()

  # Every file the install put into the prefix, and only those, is in the
  # prefix's manifest and in the build's; the caches are the desktop's.
  files_under(${prefix} files)
  cache_files(${prefix} caches)
  list(REMOVE_ITEM files ${caches})
  manifest_of(${prefix} listed)
  list(FILTER listed EXCLUDE REGEX "/$")
  expect_same("the prefix's manifest" "${files}" "${listed}")
  file(STRINGS ${BUILD}/install_manifest.txt build_listed)
  list(SORT build_listed)
  expect_same("the build's manifest" "${files}" "${build_listed}")

  # The caches are refreshed: the desktop knows the type and what opens it.
  set(library ${SCRATCH}/first.vq700z_all)
  write_library_file(${library})
  desktop_view(${prefix}/share ${library} seen_type seen_entry)
  expect_same("the library file's type" application/x-vq700z-library "${seen_type}")
  expect_same("the type's default application" vq700z-editor.desktop "${seen_entry}")
endforeach()

# A search path without the cache tools: each missing one is named with
# its package.
set(no_tools ${SCRATCH}/no_tools)
file(MAKE_DIRECTORY ${no_tools}/bin)
install_into(${no_tools}/prefix output PATH=${no_tools}/bin)
# A warning's lines are wrapped.
string(REGEX REPLACE "[ \n]+" " " output "${output}")
foreach(said "update-mime-database is not installed" "install the package shared-mime-info"
             "update-desktop-database is not installed" "install the package desktop-file-utils")
  string(FIND "${output}" "${said}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the install without the cache tools did not say \"${said}\":\n${output}")
  endif()
endforeach()
message(STATUS "installed into ${prefixes} and ${no_tools}/prefix")
