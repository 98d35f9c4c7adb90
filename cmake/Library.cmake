# Unity builds (scripts/build.sh turns them on where only a few programs run)
# compile a target's sources in batches. A source that sees X11's headers,
# directly or through a header of its folder, is compiled on its own: their
# global names (Display, Window, Region) and macros (None, Bool, Status)
# would clash with, or reach into, the other files of its batch. The
# platform layer's headers count for every folder above it.
function(vq_keep_x11_out_of_batches folder)
  set(includes_x11 "X11/|SDL_syswm\\.h[\">]")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h ${PROJECT_SOURCE_DIR}/platform/*.h)
  list(REMOVE_DUPLICATES headers)
  set(found TRUE)
  while(found)
    set(found FALSE)
    foreach(header IN LISTS headers)
      file(STRINGS ${header} hits REGEX "#include[ \t]*[<\"]([^\">]*/)?(${includes_x11})")
      if(hits)
        get_filename_component(name ${header} NAME)
        string(REPLACE "." "\\." name ${name})
        string(APPEND includes_x11 "|${name}\"")
        list(REMOVE_ITEM headers ${header})
        set(found TRUE)
      endif()
    endforeach()
  endwhile()
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} hits REGEX "#include[ \t]*[<\"]([^\">]*/)?(${includes_x11})")
    if(hits)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One static library per subsystem folder. Sources are picked up from the
# folder (and its src/), so adding a file needs no edit here.
function(vq_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # A folder's main.cpp is a program's entry, not part of its library.
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  if(sources)
    vq_keep_x11_out_of_batches(${CMAKE_CURRENT_SOURCE_DIR} ${sources})
    add_library(${name} STATIC ${sources})
    # The lint checks a batch as the build compiles it (scripts/tidy.sh).
    set_target_properties(${name} PROPERTIES
      UNITY_BUILD_CODE_BEFORE_INCLUDE "// NOLINTNEXTLINE(bugprone-suspicious-include)")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${ARG_INCLUDES})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${ARG_INCLUDES})
  endif()
endfunction()
