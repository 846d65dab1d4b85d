# state_symbols.cmake: every writable object of the base, device, core and app layers is one of
# the layer states that ResetProgramState assigns its default, or one of the few bindings
# below that are no program state. Reads the symbols of the archives with objdump. Run with
# cmake -DOBJDUMP=<objdump> -DRESET_SOURCE=<program_state.cpp> -DARCHIVES=<a;b;...>
# -P state_symbols.cmake.

# Not program state: the host the shell installs around a program run, and the screen-event
# observer the atlas installs the same way; the process's file mask, read once as the
# program starts; the demo sample source, the table of demo readings and the cable plant's
# sample source and readings, whose one word is their vtable pointer; the failing-write seam
# that a test arms for a whole run, across the program start; and what the compiler adds for
# exceptions.
set(bindings "(anonymous namespace)::g_host" "(anonymous namespace)::g_screenObserver"
    "(anonymous namespace)::g_maskAtStart" "(anonymous namespace)::g_demoSource"
    "(anonymous namespace)::g_tableReadings" "(anonymous namespace)::g_failWritesLeft"
    "(anonymous namespace)::g_plantSource" "(anonymous namespace)::g_plantReadings"
    "DW.ref.__gxx_personality_v0")

# The layer states: each "gName = NameType{};" line of the reset.
file(STRINGS ${RESET_SOURCE} resets REGEX "^  g[A-Za-z]+ = [A-Za-z]+\\{\\};")
set(states)
foreach(line ${resets})
  string(REGEX REPLACE "^  (g[A-Za-z]+) = .*$" "\\1" name "${line}")
  list(APPEND states ${name})
endforeach()
if(NOT states)
  message(FATAL_ERROR "${RESET_SOURCE} assigns no layer state")
endif()

set(failures 0)
foreach(archive ${ARCHIVES})
  execute_process(COMMAND ${OBJDUMP} -t -C ${archive} OUTPUT_VARIABLE table
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${archive}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line ${lines})
    # Data objects in a writable section: .data*, .bss*, but not .data.rel.ro (constant once
    # relocated).
    if(NOT line MATCHES " O (\\.data|\\.bss|\\.tbss|\\.tdata)[^ \t]*[ \t]+[0-9a-f]+ (.+)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    if(line MATCHES " O \\.data\\.rel\\.ro" OR name MATCHES "^(\\.hidden )?__")
      continue()
    endif()
    string(REGEX REPLACE "^\\.hidden " "" name "${name}")
    string(REGEX REPLACE "^guard variable for " "" owner "${name}")
    list(FIND states "${owner}" at_state)
    list(FIND bindings "${name}" at_binding)
    if(at_state EQUAL -1 AND at_binding EQUAL -1)
      get_filename_component(file ${archive} NAME)
      message(SEND_ERROR "${file}: ${name} is writable state outside the layer states")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} objects outside the layer states ${states}")
endif()
list(JOIN states " " names)
message(STATUS "all writable objects are in the layer states ${names}")
