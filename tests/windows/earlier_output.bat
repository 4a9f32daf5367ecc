@ECHO OFF
REM Fills the console with forty lines of 114 characters, then waits with ZEPHRA.
FOR /L %%N IN (10,1,49) DO ECHO %%N EARLIER ====================================================================================================END
ZEPHRA %1
