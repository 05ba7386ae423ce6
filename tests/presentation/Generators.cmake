# The bitmap and sound generators, run as the build runs them: what they cannot
# do stops the build rather than leave a wrong bitmap or sound to be embedded.
#   cmake -DBITMAPGEN=<vennick_bitmapgen> -DSOUNDGEN=<vennick_soundgen> -DART=<art folder> -DOUT=<scratch folder> -P Generators.cmake

function(expect_failure output)
    file(REMOVE_RECURSE ${OUT})
    file(MAKE_DIRECTORY ${OUT}/bitmaps ${OUT}/icons ${OUT}/sounds)
    file(CREATE_LINK /dev/full ${OUT}/${output} SYMBOLIC)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE got ERROR_VARIABLE err)
    if(NOT got EQUAL 1 OR NOT err MATCHES "cannot write")
        message(SEND_ERROR "${output} on a full disk: status ${got}\n${err}")
    endif()
endfunction()

# A file that cannot be written: each output in turn is a link to /dev/full,
# which refuses every byte.
expect_failure(bitmaps/130.bmp ${BITMAPGEN} ${ART} ${OUT})
expect_failure(icons/vennick-16.png ${BITMAPGEN} ${ART} ${OUT})
expect_failure(sounds/you-lay.wav ${SOUNDGEN} ${OUT}/sounds)

# A colour mistyped or given a value too many is refused, not read as another colour.
file(READ ${ART}/cards.txt cards)
foreach(line "colour . card 25O 250 240" "colour . card 252 250 240 236")
    string(REPLACE "colour . card 252 250 240" "${line}" art "${cards}")
    file(WRITE ${OUT}/art/cards.txt "${art}")
    file(COPY ${ART}/icon.txt DESTINATION ${OUT}/art)
    execute_process(COMMAND ${BITMAPGEN} ${OUT}/art ${OUT} RESULT_VARIABLE got ERROR_VARIABLE err)
    if(NOT got EQUAL 1 OR NOT err MATCHES "cards.txt:5: a colour needs red, green and blue")
        message(SEND_ERROR "${line}: status ${got}\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
