# sparefold_library(NAME SOURCES file… [PUBLIC dep…] [PRIVATE dep…] [POSITION_INDEPENDENT])
#
# Declares one of the project's libraries the same way everywhere: a static library of SOURCES whose
# public headers are its folder's include/ (sparefold/<library>/…) and whose private headers stay
# beside its sources in src/; our warnings on its own code only. Without SOURCES it is a header-only
# (INTERFACE) library, and PUBLIC is what its users get. POSITION_INDEPENDENT for code that also goes
# into a shared module or a position-independent program.
function(sparefold_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "POSITION_INDEPENDENT" "" "SOURCES;PUBLIC;PRIVATE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "sparefold_library(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    return()
  endif()
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} sparefold-warnings)
  if(arg_POSITION_INDEPENDENT)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
