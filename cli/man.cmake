# Writes the man page of zizprops from its --help text: TOOL, OUT, VERSION.
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help failed: ${rc}")
endif()
# roff: a backslash is \e, a line starting with . or ' is escaped with \&.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
file(WRITE ${OUT} ".TH ZIZPROPS 1 \"\" \"zizO1234zi ${VERSION}\" \"User Commands\"\n"
                  ".SH NAME\nzizprops \\- properties of R1234ze(E) from the zizO1234zi tables\n"
                  ".SH DESCRIPTION\n.nf\n${help}.fi\n")
