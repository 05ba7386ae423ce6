# The bitmap and sound generators fail, and so stop the build, when a file
# cannot be written, rather than leave an empty bitmap or sound to be embedded:
# each output in turn is a link to /dev/full, which refuses every byte.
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

expect_failure(bitmaps/130.bmp ${BITMAPGEN} ${ART} ${OUT})
expect_failure(icons/vennick-16.png ${BITMAPGEN} ${ART} ${OUT})
expect_failure(sounds/you-lay.wav ${SOUNDGEN} ${OUT}/sounds)
file(REMOVE_RECURSE ${OUT})
