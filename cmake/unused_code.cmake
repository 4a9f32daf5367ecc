# Code that nothing calls is left out of the optimised programs: each function and each datum get
# a section of their own, and the linker drops the sections that nothing reaches (pieces of the
# C++ runtime linked in, mostly). The options go to the link too, where code optimised across
# files is made. Not for the fuzzers, whose sanitizers keep data of their own beside the code.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--gc-sections" have_gc_sections)
if(have_gc_sections AND NOT BUILD_FUZZERS)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-ffunction-sections> $<${optimised}:-fdata-sections>)
  add_link_options($<${optimised}:-ffunction-sections> $<${optimised}:-fdata-sections>
    $<${optimised}:LINKER:--gc-sections>)
endif()
