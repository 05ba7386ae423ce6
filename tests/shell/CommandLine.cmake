# The program's command line, run as a user runs it: the help and the version
# without any display, Qt's own options accepted, anything else refused with
# status 2 before a window is made (a window would keep it running until the
# timeout).
#   cmake -DPROGRAM=<the vennick executable> -DVERSION=<project version> -P CommandLine.cmake

unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
# As under sudo or in CI: Qt would warn of it as it starts.
unset(ENV{XDG_RUNTIME_DIR})

function(expect status stdout stderr)
    execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT got STREQUAL status OR NOT out MATCHES "${stdout}" OR NOT err MATCHES "${stderr}")
        message(SEND_ERROR "vennick ${ARGN}: status ${got}, expected ${status}\n"
                           "standard output:\n${out}\nstandard error:\n${err}")
    endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
expect(0 "^Vennick ${version}\n$" "^$" --version)
expect(0 "^Usage: [^\n]*vennick \\[options\\]\nCribbage against the computer\\.\n.*--version" "^$" --help)
expect(0 "-platform <platformName\\[:options\\]>" "^$" --help-all)
expect(0 "^Vennick ${version}\n$" "^$" -platform offscreen --version)

# Started again and again, it never crashes: decoding the bitmaps beside the
# making of the application once did, about one start in 300. Many plugin
# folders and an empty font configuration make that moment longer and earlier
# (one start in 20 then).
set(plugins ${CMAKE_CURRENT_BINARY_DIR}/command-line-plugins)
foreach(i RANGE 399)
    list(APPEND folders ${plugins}/${i})
endforeach()
file(MAKE_DIRECTORY ${folders})
file(WRITE ${plugins}/fonts.conf "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n")
string(REPLACE ";" ":" path "${folders}")
set(ENV{QT_PLUGIN_PATH} "${path}")
set(ENV{FONTCONFIG_FILE} ${plugins}/fonts.conf)
foreach(start RANGE 59)
    expect(0 "^Vennick ${version}\n$" "^$" --version)
endforeach()
unset(ENV{QT_PLUGIN_PATH})
unset(ENV{FONTCONFIG_FILE})
file(REMOVE_RECURSE ${plugins})

set(ENV{QT_QPA_PLATFORM} offscreen)
expect(2 "^$" "vennick: Unknown option 'deal'\\.\nTry 'vennick --help' for more information\\.\n$" --deal)
expect(2 "^$" "vennick: Unexpected argument 'cards'\\.\n" cards)

# Without arguments the game starts and runs until it is closed: still running
# after three seconds, with a store and a kept game of its own.
set(home ${CMAKE_CURRENT_BINARY_DIR}/command-line-home)
file(REMOVE_RECURSE ${home})
foreach(variable HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME)
    set(ENV{${variable}} ${home})
endforeach()
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 3)
if(NOT got MATCHES "timeout")
    message(SEND_ERROR "vennick: status ${got} before it was closed\nstandard error:\n${err}")
endif()
file(REMOVE_RECURSE ${home})
