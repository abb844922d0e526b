; The Windows setup of Dnivo, made by scripts/package-windows:
;   makensis -DVERSION=1.22.8 -DEXE=dnivo.exe -DICON=dnivo.ico -DLICENSE=LICENSE -DSIZE_KB=2000 \
;            -DOUTFILE=setup.exe dnivo.nsi
; A 64-bit setup for a 64-bit program: a 32-bit one would see the 32-bit Program Files and registry.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dnivo"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Dnivo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dnivo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Dnivo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1029 "ProductName" "Dnivo"
VIAddVersionKey /LANG=1029 "CompanyName" "tesmar"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Dnivo"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "© 2026 tesmar, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; A running Dnivo holds its file: asked to close, it removes its icon and ends.
!macro CloseDnivo
  StrCpy $1 0
  ${Do}
    FindWindow $0 "Dnivo.ToolWindow" "Dnivo"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 50
!macroend

; Deletes a file that a process which is ending may still hold (Dnivo just closed, or the
; uninstaller that started this copy of itself): tries for up to five seconds.
!macro DeleteWhenFree FILE
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "${FILE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 50
!macroend

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Dnivo"
  SetShellVarContext all
  !insertmacro CloseDnivo
  ; An update: the old file goes once the old program has let it go.
  !insertmacro DeleteWhenFree "$INSTDIR\dnivo.exe"
  SetOutPath "$INSTDIR"
  File "/oname=dnivo.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Dnivo.lnk" "$INSTDIR\dnivo.exe" "" "$INSTDIR\dnivo.exe" 0 SW_SHOWNORMAL "" \
                 "Kalendář s hodinami a jmeninami"

  ; Add/Remove programs.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Dnivo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "tesmar"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dnivo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  ; Start with Windows for every user, as the program registers itself at each start: it
  ; runs with the user's own rights, which seldom reach the machine's Run key. The same
  ; command the program writes (quoted, for the blank in the folder's name).
  WriteRegStr HKLM "${RUN_KEY}" "DNIVO" '"$INSTDIR\dnivo.exe"'
SectionEnd

; Removes the program, its Start-menu entry and its start with Windows; each user's settings
; (HKCU\Software\tesmar\dnivo) stay.
Section "Uninstall"
  SetShellVarContext all
  !insertmacro CloseDnivo
  Delete "$SMPROGRAMS\Dnivo.lnk"
  !insertmacro DeleteWhenFree "$INSTDIR\dnivo.exe"
  Delete "$INSTDIR\LICENSE.txt"
  !insertmacro DeleteWhenFree "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegValue HKLM "${RUN_KEY}" "DNIVO"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
