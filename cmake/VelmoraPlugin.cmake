# SPDX-License-Identifier: GPL-3.0-or-later
# velmora_add_plugin(<Name> <Category> SOURCES <files...>)
# Builds Filters/<Category>/<Name>.DLL in the program folder. Only Filter,
# Properties and FilterStopFlag (plugins/FilterStopFlag.cpp) are exported;
# the effect routines linked in stay private to the plug-in, so each
# plug-in has its own copy of their static data.
# -fno-gnu-unique keeps dlclose able to really unload the library, so
# static data starts fresh at every load.
function(velmora_add_plugin name category)
  cmake_parse_arguments(PLUGIN "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${PLUGIN_SOURCES} ${PROJECT_SOURCE_DIR}/plugins/FilterStopFlag.cpp)
  target_link_libraries(${name} PRIVATE velmora_effects velmora_plugin_api)
  target_compile_options(${name} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".DLL"
    LIBRARY_OUTPUT_DIRECTORY ${VELMORA_PROGRAM_DIR}/Filters/${category})
  set_property(GLOBAL APPEND PROPERTY VELMORA_PLUGINS ${name})
endfunction()
