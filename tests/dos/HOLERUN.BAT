@ECHO OFF
REM One run in a memory hole: MEMHOLE %2 %3 %4, the program %3 in a block of %2 KB below a
REM marked one. Kept as %1: %1.BIN (the hole and the marked block afterwards), %1.ERR (its
REM standard error), %1.OUT (its standard output) and the line "%1 code" in RESULT.TXT.
MEMHOLE %2 %3 %4 > %1.OUT
IF ERRORLEVEL 255 GOTO HELPER
IF ERRORLEVEL 2 GOTO OTHER
IF ERRORLEVEL 1 GOTO ONE
ECHO %1 0>> RESULT.TXT
GOTO KEEP
:ONE
ECHO %1 1>> RESULT.TXT
GOTO KEEP
:OTHER
ECHO %1 OTHER>> RESULT.TXT
GOTO KEEP
:HELPER
ECHO %1 HELPER FAILED>> RESULT.TXT
:KEEP
REN HOLE.BIN %1.BIN
REN ERR.TXT %1.ERR
