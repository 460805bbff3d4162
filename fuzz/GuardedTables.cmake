# Writes OUTPUT: the library's table assembly (TEMPLATE, a tables.S.in) with every table on a
# page of its own between spare pages, for GuardPages.cpp to protect. Each ".balign 64" before
# a table becomes "a page boundary, one spare page"; after the last table one more spare page.
file(READ ${TEMPLATE} text)
string(REPLACE ".balign 64" ".balign 4096\n        .skip   4096" text "${text}")
string(REPLACE ".section .note.GNU-stack" ".balign 4096\n        .skip   4096\n\n        .section .note.GNU-stack" text "${text}")
string(REPLACE "@ZIZ_TABLE_DIR@" "${TABLE_DIR}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
