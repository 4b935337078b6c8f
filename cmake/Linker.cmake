# Links with LLVM's lld when it is installed, else with the system's linker. Both lay out every
# binary soundly. mold is used only when asked for by name (-DDAVRELON_LINKER=mold): mold 1.10.1,
# Debian bookworm's, can place an empty thread-local section just below the page where the
# read-write segment starts, and the loader then refuses the program ("cannot apply additional
# memory protection after relocation"), depending on nothing more than the length of the file
# names compiled in. Every program is started once after its link (cmake/CheckLoads.cmake), so
# such a layout fails the build with the program's name whichever linker made it.
include(CheckLinkerFlag)
set(DAVRELON_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: lld, else the default)")
if(NOT DAVRELON_LINKER)
  check_linker_flag(CXX "-fuse-ld=lld" DAVRELON_HAS_LD_lld)
  if(DAVRELON_HAS_LD_lld)
    set(DAVRELON_LINKER lld)
  endif()
endif()
if(DAVRELON_LINKER)
  message(STATUS "Linking with ${DAVRELON_LINKER}")
  add_link_options(-fuse-ld=${DAVRELON_LINKER})
endif()

# Starts a program right after its link with a harmless argument, so that a program the loader
# cannot load fails the build with a line naming it (not later as a test that cannot be listed).
function(davrelon_check_loads target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> "-DARGS=${ARGN}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLoads.cmake
    VERBATIM)
endfunction()
