<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogAddressBookManager</name>
    <message>
        <source>Address Book</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogDeviceManager</name>
    <message>
        <source>Device Manager</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogDeviceSearch</name>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>찾을 내용 :</source>
        <translation>Find what :</translation>
    </message>
    <message>
        <source>찾을 대상</source>
        <translation>Search in</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address(IP/Url)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>다음 검색</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DialogErrorMessage</name>
    <message>
        <source>Error Message</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DialogLogin</name>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Authentification Failed</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogMessageBox</name>
    <message>
        <source>Message</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogScheduleBackup</name>
    <message>
        <source>Schedule Backup</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogSystemSetup</name>
    <message>
        <source>Option</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogTabAdd</name>
    <message>
        <source>Add Tab Dialog</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Slngle Live</source>
        <translation>Single Live</translation>
    </message>
    <message>
        <source>Multi Live</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E-Map</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogTabRename</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogUserEdit</name>
    <message>
        <source>User name has been duplicated</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please enter your password again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User ID :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password Confirm :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User Permission</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Live</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Record Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogWait</name>
    <message>
        <source>Wait </source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Failed to make application folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OSD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Control Panel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User ( %1 ) has logged in</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The maximum number of tabs has been exceeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It will be changed to list file of the device with which it is compatible. 
Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The device list file is not supported.
The program will be terminated.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It will be changed to system setup info file with which it is compatible. 
Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The system setup info file is not supported.
The program will be terminated.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It will be changed to Tab info file with which it is compatible. 
Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The Tab Info file is not supported.
The program will be terminated.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E-Map can be created only one.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Single view can be created only one.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event view can be created only one.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindowRight</name>
    <message>
        <source>maindowRight</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Log View</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketBrenik</name>
    <message>
        <source>failed login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device is Busy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketVelmar</name>
    <message>
        <source>Invalid data from the device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Client limit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unknown User</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password miss</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QPTZControl</name>
    <message>
        <source>Direction Joy stick</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ScreenRenderer</name>
    <message>
        <source>Video loss</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom X%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Freeze</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui_MainWindow</name>
    <message>
        <source>Tessar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OSD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ Speed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Focus near</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Focus far</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iris close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iris open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset move</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset set</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network Status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Panel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VMEventTable</name>
    <message>
        <source>Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> %1 Event released in %2 %3 </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> %1 Event occurred in %2 %3 </source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VMSystemLogTable</name>
    <message>
        <source>System</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VMTabWidget</name>
    <message>
        <source>Tab will be deleted.
Are you sure you want to continue?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VMTreeWidget</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UnMapping</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>LogView</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search Complete</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VMTreeWidgetNew</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UnMapping</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetDockingTitle</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetSystemSetupAccount</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Live</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User ID</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Permission</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can not delete the "ADMIN" account.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This account will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetSystemSetupOption</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Font</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Font Size :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OSD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera Status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Date/Time format</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Time Format :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Duration of the event </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(Sec)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event Alarm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Beef</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Automatic Connection</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Screen Change Time </source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetSystemSetupStorage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Path :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Type :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI Time Limit :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(Minute)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetToolbar</name>
    <message>
        <source>Connect All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disconnect All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Audio Control</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mic</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Avi</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Schedule Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Backup Title</source>
        <translation>Remote Backup</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Setup Manager</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>