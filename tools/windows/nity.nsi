# SPDX-License-Identifier: MIT
# The Windows installer of "Połączenia nitowe" (makensis; see tools/windows-package.sh,
# which passes VERSION, INSTALL_FILES and UNINSTALL_FILES (the files as File
# and Delete lines), SIZE_KB, ICON, LICENCE_PAGE (the program's licence and the
# third-party notices as one text) and OUTFILE).
#
# Modern UI 2, in Polish on a Polish system and in English otherwise: welcome,
# licence, install mode (all users when elevated, or just me), folder,
# components (the program and its Start-menu link always, a desktop link off
# by default), progress, finish ("Uruchom program"). Into Program Files for all
# users, into the user's own programs folder for one; the uninstaller, the entry
# in Apps & Features and .nity files opened by nity.exe in the same root (HKLM
# for all users, HKCU for one). The uninstaller speaks the installer's language,
# removes exactly what was installed (of the file type only what still names
# this program) and, when asked ("Usuń też moje ustawienia", off by default),
# the user's own settings in %LOCALAPPDATA%\nity.
#
# Silent use, everything the pages choose given on the command line:
#   nity-1.0.0-setup.exe /S [/LANG=pl|en] [/AllUsers|/CurrentUser] [/DESKTOP] [/D=FOLDER]
#   uninstall.exe /S [/LANG=pl|en] [/RemoveSettings]
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Połączenia nitowe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\nity"
# The data files: extension, media type and the program's own type (ProgID).
!define DATA_EXT ".nity"
!define DATA_MIME "application/x-nity+json"
!define DATA_PROGID "nity.data"
!define SHCNE_ASSOCCHANGED 0x08000000
# The program's settings file (platform/settings.cpp), in the user's local application data.
!define SETTINGS_DIR "$LOCALAPPDATA\nity"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "nity"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
# The uninstaller finds its mode from the entry it was installed with (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} – instalator"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "nity"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
# The progress pages stay until Next, so that their end is seen.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_RUN "$INSTDIR\nity.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunProgram)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

# English first: the language of every system whose language is not here.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Polish"

LangString RunProgram ${LANG_POLISH} "Uruchom program"
LangString RunProgram ${LANG_ENGLISH} "Run the program"
LangString SectionProgram ${LANG_POLISH} "Program"
LangString SectionProgram ${LANG_ENGLISH} "The program"
LangString SectionStartMenu ${LANG_POLISH} "Skrót w menu Start"
LangString SectionStartMenu ${LANG_ENGLISH} "Start menu shortcut"
LangString SectionDesktop ${LANG_POLISH} "Skrót na pulpicie"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionSettings ${LANG_POLISH} "Usuń też moje ustawienia"
LangString SectionSettings ${LANG_ENGLISH} "Also remove my settings"
LangString DataType ${LANG_POLISH} "Dane połączenia nitowego"
LangString DataType ${LANG_ENGLISH} "Dane połączenia nitowego"

Var allUsers

# /LANG=pl or /LANG=en chooses the language over the system's.
!macro languageFromCommandLine
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    ${If} $R1 == "pl"
      StrCpy $LANGUAGE ${LANG_POLISH}
    ${ElseIf} $R1 == "en"
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
  ${EndIf}
!macroend

Section "!$(SectionProgram)" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $allUsers 1
  ${Else}
    StrCpy $allUsers 0
  ${EndIf}
  !macro entry ROOT
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "Publisher" "nity"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\nity.exe,0"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
    # The uninstaller speaks the language the installer spoke.
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "Language" $LANGUAGE
  !macroend
  ${If} $allUsers == 1
    !insertmacro entry HKLM
  ${Else}
    !insertmacro entry HKCU
  ${EndIf}

  # SHCTX is HKLM or HKCU as the install mode set the shell context.
  WriteRegStr SHCTX "Software\Classes\${DATA_PROGID}" "" "$(DataType)"
  WriteRegStr SHCTX "Software\Classes\${DATA_PROGID}\DefaultIcon" "" '"$INSTDIR\nity.exe",0'
  WriteRegStr SHCTX "Software\Classes\${DATA_PROGID}\shell\open\command" "" '"$INSTDIR\nity.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\${DATA_EXT}" "" "${DATA_PROGID}"
  WriteRegStr SHCTX "Software\Classes\${DATA_EXT}" "Content Type" "${DATA_MIME}"
  WriteRegStr SHCTX "Software\Classes\${DATA_EXT}\OpenWithProgids" "${DATA_PROGID}" ""
  WriteRegStr SHCTX "Software\Classes\MIME\Database\Content Type\${DATA_MIME}" "Extension" "${DATA_EXT}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section "$(SectionStartMenu)" SectionStartMenu
  SectionIn RO
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\nity.exe" "" "$INSTDIR\nity.exe" 0
SectionEnd

Section /o "$(SectionDesktop)" SectionDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\nity.exe" "" "$INSTDIR\nity.exe" 0
SectionEnd

Function .onInit
  SetRegView 64
  # A folder given with /D= stands before the install mode's default folder.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
  !insertmacro languageFromCommandLine
  # /DESKTOP adds the desktop shortcut, as its box on the components page does.
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

Section "un.$(SectionProgram)" UnSectionProgram
  SectionIn RO
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\platforms"
  RMDir "$INSTDIR\styles"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ${If} $allUsers == 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}

  # The file type: the program's own keys, and of the extension's only what
  # still names them (another program may have taken .nity since).
  DeleteRegKey SHCTX "Software\Classes\${DATA_PROGID}"
  DeleteRegValue SHCTX "Software\Classes\${DATA_EXT}\OpenWithProgids" "${DATA_PROGID}"
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\${DATA_EXT}\OpenWithProgids"
  ReadRegStr $0 SHCTX "Software\Classes\${DATA_EXT}" ""
  ${If} $0 == "${DATA_PROGID}"
    DeleteRegValue SHCTX "Software\Classes\${DATA_EXT}" ""
    DeleteRegValue SHCTX "Software\Classes\${DATA_EXT}" "Content Type"
  ${EndIf}
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\${DATA_EXT}"
  ReadRegStr $0 SHCTX "Software\Classes\MIME\Database\Content Type\${DATA_MIME}" "Extension"
  ${If} $0 == "${DATA_EXT}"
    DeleteRegKey SHCTX "Software\Classes\MIME\Database\Content Type\${DATA_MIME}"
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

# The settings are the user's own, wherever the program was installed: the
# note's fields, the recent files and the language, in one file the program
# writes (and the lock file Qt keeps beside it while writing).
Section /o "un.$(SectionSettings)" UnSectionSettings
  SetShellVarContext current
  Delete "${SETTINGS_DIR}\nity.conf"
  Delete "${SETTINGS_DIR}\nity.conf.lock"
  RMDir "${SETTINGS_DIR}"
  ${If} $allUsers == 1
    SetShellVarContext all
  ${EndIf}
SectionEnd

Function un.onInit
  SetRegView 64
  # Installed for all users when the machine-wide entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $allUsers 1
    SetShellVarContext all
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "Language"
  ${Else}
    StrCpy $allUsers 0
    SetShellVarContext current
    ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "Language"
  ${EndIf}
  ${If} $1 != ""
    StrCpy $LANGUAGE $1
  ${EndIf}
  !insertmacro languageFromCommandLine
  ClearErrors
  ${GetOptions} $R0 "/RemoveSettings" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSectionSettings}
  ${EndIf}
FunctionEnd
