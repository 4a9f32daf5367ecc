@ECHO OFF
REM Fills the console with forty lines of 114 characters, then waits with ZEPHRA; with NUL as
REM the second word, its input and output both NUL.
FOR /L %%N IN (10,1,49) DO ECHO %%N EARLIER ====================================================================================================END
IF "%2"=="NUL" (ZEPHRA %1 <NUL >NUL) ELSE (ZEPHRA %1)
