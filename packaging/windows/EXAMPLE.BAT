@ECHO OFF
REM Runs the job of the part of the day whose time comes first.
REM   EXAMPLE                              at 08:00:00, 12:30:00 or 17:00:00
REM   EXAMPLE 06:00:00 13:00:00 22:00:00   at other times
REM ZEPHRA ends with the number of the time that came (ERRORLEVEL 1, 2 or 3), or with 0 when
REM Escape is pressed. IF ERRORLEVEL n is true for n and every code above it, so the highest
REM code is tested first.
IF "%1"=="" GOTO USUAL
ZEPHRA %1 %2 %3
GOTO BRANCH
:USUAL
ZEPHRA 08:00:00 12:30:00 17:00:00
:BRANCH
IF ERRORLEVEL 3 GOTO EVENING
IF ERRORLEVEL 2 GOTO NOON
IF ERRORLEVEL 1 GOTO MORNING
ECHO Escape was pressed: no job today.
GOTO END
:MORNING
ECHO Morning job.
GOTO PAUSE
:NOON
ECHO Noon job.
GOTO PAUSE
:EVENING
ECHO Evening job.
:PAUSE
REM Three seconds to read the screen before the next step.
MORVANTE 3
:END
