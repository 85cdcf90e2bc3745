@echo off
rem Opens .c3d files with Kelvane for the current user. Run it from the
rem Dependencies folder beside kelvane.exe; it needs no administrator.
for %%F in ("%~dp0..\kelvane.exe") do set "program=%%~fF"
reg add "HKCU\Software\Classes\.c3d" /ve /d "Kelvane.c3d" /f >nul
reg add "HKCU\Software\Classes\Kelvane.c3d" /ve /d "C3D motion-capture trial" /f >nul
reg add "HKCU\Software\Classes\Kelvane.c3d\shell\open\command" /ve /d "\"%program%\" \"%%1\"" /f >nul
