@ECHO OFF
REM The clock panel left on the screen: ZEPHRA waits for %1 with its input redirected from a
REM short file and ends, with ERRORLEVEL 0, when the file is read; the screen is then dumped.
ECHO ABC> KEYS.TXT
ZEPHRA %1 < KEYS.TXT
IF ERRORLEVEL 1 GOTO NOTZERO
ECHO ZERO> RESULT.TXT
GOTO DUMP
:NOTZERO
ECHO NOT ZERO> RESULT.TXT
:DUMP
SCRDUMP SCREEN.BIN
