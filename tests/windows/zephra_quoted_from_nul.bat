@ECHO OFF
REM Waits for the first of two times of day, both quoted, with NUL as standard input
REM (no keyboard), and says which one came.
ZEPHRA "%1" "%2" < NUL
IF ERRORLEVEL 2 GOTO SECOND
IF ERRORLEVEL 1 GOTO FIRST
ECHO NEITHER TIME CAME
GOTO END
:SECOND
ECHO THE SECOND TIME CAME
GOTO END
:FIRST
ECHO THE FIRST TIME CAME
:END
