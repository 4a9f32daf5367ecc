@ECHO OFF
REM Runs the job of the part of the day whose time comes first.
REM   EXAMPLE                              at 08:00:00, 12:30:00 or 17:00:00
REM   EXAMPLE 06:00:00 13:00:00 22:00:00   at other times
REM It runs zephra.exe and morvante.exe from its own folder (%~dp0), so it
REM may be started from any folder. The folder's name may hold blanks, & or
REM parentheses: it is only ever used inside quotes; and ! even where delayed
REM expansion is on (CMD /V:ON), which SETLOCAL turns off for this file.
REM ZEPHRA ends with the number of the time that came (ERRORLEVEL 1, 2 or 3),
REM or with 0 when Escape is pressed; with no keyboard (its input redirected,
REM or none) at once with 0 when none of the times is one the clock ever
REM shows (25:00:00, 12:60:00, 5pm). IF ERRORLEVEL n is true for n and every
REM code above it, so the highest code is tested first. The programs never
REM end with a code above 255 or below 0: such a code is cmd's own, set when
REM it could not start the program (9009), or Windows' for a program that
REM failed to start.
SETLOCAL ENABLEEXTENSIONS DISABLEDELAYEDEXPANSION
SET "HERE=%~dp0"
IF NOT EXIST "%HERE%zephra.exe" GOTO MISSING
IF NOT EXIST "%HERE%morvante.exe" GOTO MISSING
IF "%~1"=="" GOTO USUAL
"%HERE%zephra.exe" %1 %2 %3
GOTO BRANCH
:USUAL
"%HERE%zephra.exe" 08:00:00 12:30:00 17:00:00
:BRANCH
IF ERRORLEVEL 256 GOTO NOT_STARTED
IF NOT ERRORLEVEL 0 GOTO NOT_STARTED
IF ERRORLEVEL 3 GOTO EVENING
IF ERRORLEVEL 2 GOTO NOON
IF ERRORLEVEL 1 GOTO MORNING
ECHO Escape was pressed, or no time given can come: no job today.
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
"%HERE%morvante.exe" 3
IF ERRORLEVEL 1 GOTO MORVANTE_NOT_STARTED
IF NOT ERRORLEVEL 0 GOTO MORVANTE_NOT_STARTED
GOTO END
:NOT_STARTED
ECHO zephra.exe could not be started (ERRORLEVEL %ERRORLEVEL%): no job today.
EXIT /B 1
:MORVANTE_NOT_STARTED
ECHO morvante.exe could not be started (ERRORLEVEL %ERRORLEVEL%).
EXIT /B 1
:MISSING
FOR %%F IN ("%HERE%.") DO ECHO zephra.exe and morvante.exe must lie beside EXAMPLE.BAT, in %%~fF
EXIT /B 1
:END
