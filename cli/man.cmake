# Writes the man page of zizprops: OUT, VERSION; TOOL (the built tool) gives the list of pairs.
cmake_minimum_required(VERSION 3.25)  # a script sets no policies of its own: keep "@VERSION@" literal
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help failed: ${rc}")
endif()
# The pair list of the help, one paragraph.
string(REGEX MATCH "Pairs: [^\n]*(\n       [^\n]*)*" pairs "${help}")
string(REGEX REPLACE "^Pairs: " "" pairs "${pairs}")
string(REGEX REPLACE "\n +" " " pairs "${pairs}")

file(WRITE ${OUT} [=[
.TH ZIZPROPS 1 "" "zizO1234zi @VERSION@" "User Commands"
.SH NAME
zizprops \- thermodynamic and transport properties of R1234ze(E) from the zizO1234zi tables
.SH SYNOPSIS
.B zizprops
[\fIoptions\fR] \fINAME\fB=\fIVALUE\fR \fINAME\fB=\fIVALUE\fR
.br
.B zizprops
[\fIoptions\fR] \fBsat T=\fISTART\fB:\fISTOP\fB:\fISTEP\fR | \fBp=\fISTART\fB:\fISTOP\fB:\fISTEP\fR
.br
.B zizprops
[\fIoptions\fR] \fBbatch\fR \fIFILE\fR|\fB-\fR
.SH DESCRIPTION
.B zizprops
evaluates the refrigerant R1234ze(E) with the zizO1234zi library, whose single-precision tables
are interpolated bilinearly (or bicubically with \fB\-\-bicubic\fR).
.PP
Given two inputs in any order, it prints one state: pressure, temperature, quality, enthalpy,
entropy, density and specific volume, saturation temperature, superheat, heat capacity and its
ratio, isentropic exponent, speed of sound, viscosity, thermal conductivity and temperature glide,
with the phase in words and the status of the library's record.
Inputs are \fBp\fR, \fBT\fR, \fBTs\fR (saturation temperature), \fBx\fR (enthalpy-based quality
(h \- h_l)/(h_v \- h_l), below 0 subcooled, above 1 superheated), \fBh\fR, \fBs\fR, \fBv\fR or
\fBrho\fR, \fBdTsh\fR (superheat T \- Ts) and \fBu\fR (internal energy h \- p v, with p or v).
CoolProp's names are accepted as well: \fBP\fR, \fBH\fR/\fBHmass\fR, \fBS\fR/\fBSmass\fR,
\fBD\fR/\fBDmass\fR, \fBU\fR/\fBUmass\fR, \fBQ\fR; as outputs also
\fBC\fR/\fBCpmass\fR, \fBO\fR/\fBCvmass\fR, \fBA\fR, \fBV\fR, \fBL\fR, \fBPrandtl\fR, \fBM\fR,
\fBTcrit\fR, \fBpcrit\fR. The pairs the library answers:
@PAIRS@.
.PP
A value takes a unit suffix: pressure Pa, kPa, MPa, mbar, bar, atm, psi (absolute; also psia)
and psig (gauge, from 14.696 psi); temperature K, C, F, R (also degC, degF); temperature
differences K and F; enthalpy J/kg, kJ/kg, Btu/lbm; entropy J/(kg K), kJ/(kg K), Btu/(lbm R);
volume m3/kg, L/kg, ft3/lbm; density kg/m3, lbm/ft3. A value without suffix is read in the unit
the output uses for that quantity.
.PP
\fBsat\fR prints a saturation table over temperature or pressure: T, p, the densities, enthalpies
and entropies of the saturated liquid and vapour, the latent heat hlv and the surface tension.
\fBbatch\fR reads a CSV whose header names the two input columns (a name may carry a unit,
\fBp[bar]\fR or \fBT (C)\fR; fields separated by commas, or by semicolons with decimal commas)
and writes a CSV with one row per input row, in input order, with its status and message.
.PP
Every row tells the truth: a state outside the tables, or one the search could not solve, keeps
its row with its status and text but carries no numbers (empty in csv, null in json), unless
\fB\-\-invalid keep\fR asks for the extrapolated values. When several states have the inputs
(status 401 to 405), the values are printed if the state given reproduces the inputs (within
0.01 K, 1e\-4 of the latent heat, 1e\-3 of the entropy of vaporisation, 1e\-4 relative in p and v).
Inside the two-phase dome (status 501, a valid state) Cp, Cp/Cv, the isentropic exponent, the
speed of sound, viscosity and conductivity are the tables' interpolation across the dome, not
properties of the mixture; the text output marks them with *.
.SH OPTIONS
.TP
\fB\-\-units\fR \fBsi\fR|\fBeng\fR|\fBip\fR
Units of the output and of numbers without suffix: SI base units (Pa, K, J/kg, ...; the
default), engineering units (bar, C, kJ/kg, kJ/(kg K), kg/m3, uPa s, mW/(m K), mN/m) or US
customary units (psi, F, Btu/lbm, ...).
.TP
\fB\-\-unit\fR \fINAME\fB=\fIUNIT\fR[\fB,\fR...]
A unit per quantity, before \fB\-\-units\fR, e.g. \fBp=bar,T=C,h=kJ/kg\fR; a unit chosen for one
quantity also applies to the others of its kind (Ts with T, hsl with h) unless they have their own.
.TP
\fB\-\-format\fR \fBtext\fR|\fBcsv\fR|\fBjson\fR
Output format; csv and json always carry the row, its status and its text.
.TP
\fB\-\-props\fR \fINAME\fR[\fB,\fR...]
The quantities to print, in this order (every subcommand). Unknown names end the run with exit
status 2 and the list of valid ones. Cv, Pr, M, Tcrit and pcrit are printed only on request.
.TP
\fB\-\-digits\fR \fIN\fR|\fBmax\fR
Significant digits in csv and json (1 to 17), and in the text output when given. The default,
8, is what the single-precision tables carry; \fBmax\fR prints every bit (the shortest text that
reads back to the same double).
.TP
\fB\-\-invalid\fR \fBnan\fR|\fBkeep\fR
Rows with an error status: no numbers (the default) or the library's extrapolated values.
.TP
\fB\-\-reference\fR \fBASHRAE\fR|\fBIIR\fR|\fBNBP\fR
The zero of enthalpy and entropy, for outputs and inputs alike (see REFERENCE STATE).
.TP
\fB\-\-bicubic\fR
Bicubic interpolation instead of bilinear.
.TP
\fB\-j\fR, \fB\-\-jobs\fR \fIN\fR
Threads of a batch (default: one per core, at most 8).
.TP
\fB\-\-no\-progress\fR
No progress bar; it is drawn on standard error only when that is a terminal.
.TP
\fB\-\-version\fR
Print the version and exit.
.TP
\fB\-h\fR, \fB\-\-help\fR
Print the usage, the inputs with their units, the pairs and the outputs.
.SH REFERENCE STATE
The library's enthalpy and entropy are zero for the saturated liquid at \-40 C (ASHRAE).
\fB\-\-reference IIR\fR gives h = 200 kJ/kg and s = 1 kJ/(kg K) for the saturated liquid at 0 C
(the values CoolProp reports), \fB\-\-reference NBP\fR h = s = 0 for the saturated liquid at the
normal boiling point (101.325 kPa). The shift applies to the h and s printed and to h and s given
as inputs; differences of h and s do not change.
.SH RANGES
The tables cover 20 kPa to 3.31 MPa, below the critical pressure of 3.6349 MPa (critical
temperature 382.513 K), so there are no supercritical states. Saturation runs from 222.40 K (at
20 kPa) to 377.72 K (at 3.31 MPa); rows of a saturation table outside these carry status 302
(pressure), 304 or \-301 (temperature) and no numbers. The quality grid runs from x = \-5.26 to
2.22; each pressure row has its own valid band inside that. Values near the edges are
interpolated from the outermost cells.
.SH EXIT STATUS
.TP
.B 0
Done; a batch's rows carry their own status.
.TP
.B 1
The state, or a row of a saturation table, is outside the tables or has no solution.
.TP
.B 2
Bad arguments or input: unknown option, quantity, property, pair or unit, a malformed number,
missing header columns, batch rows that could not be read.
.TP
.B 3
A file could not be read, or the output could not be written (the message names it).
.SH EXAMPLES
.TP
.B zizprops p=10bar T=60C
Superheated vapour leaving a compressor.
.TP
.B zizprops \-\-units eng P=10bar Q=0.5
A two-phase state by CoolProp's names, in bar, C and kJ/kg.
.TP
.B zizprops \-\-reference IIR \-\-unit h=kJ/kg \-\-props h,s T=0C x=0
200 kJ/kg and 1000 J/(kg K).
.TP
.B zizprops sat T=\-20C:60C:5 \-\-props T,p,hlv
Saturation pressure and latent heat every 5 K.
.TP
.B zizprops \-\-format json \-\-props T,h,rho p=5bar x=0.5
One state as JSON.
.TP
.B zizprops batch states.csv > properties.csv
A CSV with the header \fBp[bar],h[kJ/kg]\fR through the (p, h) record; \fB\-\fR reads standard input.
.SH SEE ALSO
The zizO1234zi README: the library's interfaces, status codes and ranges.
]=])
file(READ ${OUT} page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@PAIRS@" "${pairs}" page "${page}")
file(WRITE ${OUT} "${page}")
