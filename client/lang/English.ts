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
    <name>DialogAddressBookCreate</name>
    <message>
        <source>Create account</source>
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
        <source>Password confirm:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Different Password</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogAddressBookLogin</name>
    <message>
        <source>Addressbook Login</source>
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
        <source>ID Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogAddressBookManager</name>
    <message>
        <source>No more than 128 groups can be kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AddressBook Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tessar List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AddressBook List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No address-book server is set.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Account creation is complete.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Complete account deletion.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Uploaded Address Book</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>These devices do not fit the lists and were left out: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device passwords are sent to the address-book server unencrypted. Upload anyway?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>These devices do not fit the address book and are left out: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do you want to save the changes to the Tessar?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do you want to save the changes to the Address Book?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogDeviceEdit</name>
    <message>
        <source>Device Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event Port</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Web Port</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name has been duplicated.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Type :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Live Port :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Web Port :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stream Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DualStream :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable Channels :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device account</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ID :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event view :</source>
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
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogDeviceManager</name>
    <message>
        <source>Move Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User ID</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device</source>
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
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address Book</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please enter the required information</source>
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
    <name>DialogEmapEdit</name>
    <message>
        <source>Icon Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Size :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Font :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Type :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Color :</source>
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
        <source>16 x 16</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>24 x 24</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>32 x 32</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>48 x 48</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>64 x 64</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bold Italic</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogEmapEditAlarm</name>
    <message>
        <source>%1 Alarm Icon Edit Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Alarm Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Image :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Size :</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogEmapEditCamera</name>
    <message>
        <source>%1 Camera Icon Edit Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Image :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Size :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Direction :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event Popup Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Event</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Size :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(→) East</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↘) South East</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↓) South</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↙) South West</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(←) West</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↖) North West</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↑) North</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(↗) North East</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogEmapEditSensor</name>
    <message>
        <source>%1 Sensor Icon Edit Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor Imformation</source>
        <translation>Sensor Information</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Icon Size :</source>
        <translation type="unfinished" />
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
    <name>DialogGroupEdit</name>
    <message>
        <source>Group Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group name :</source>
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
    <name>DialogLogView</name>
    <message>
        <source>Log View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>검색 설정</source>
        <translation>Search Settings</translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Num</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No data. 

</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text File(*.txt);;All(*.*)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The log could not be saved.

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completed save log

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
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
        <translation>Authentication Failed</translation>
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
    <name>DialogMoveGroup</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group Name</source>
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
    <message>
        <source>Backup name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Period of backup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Shedule Time</source>
        <translation>Schedule Time</translation>
    </message>
    <message>
        <source>Backup Start</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Period of data</source>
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
        <source>Close</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogSelectBackupTime</name>
    <message>
        <source>Select Date/Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Start Time :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>End Time :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear Range</source>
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
    <name>DialogSelectDate</name>
    <message>
        <source>Select Date</source>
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
    <name>DialogTutorial</name>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>When you double-click after you register the device, it attempts to connect.
After becoming the connection
drop and drag the device name or the camera name
anywhere in the live screen it looks like the video comes out.</source>
        <translation>Double-click a registered device to connect to it.
Once it is connected, drag the device name or a camera name
and drop it anywhere on the live screen to show the video.</translation>
    </message>
    <message>
        <source>Do not display again</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Replay</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Drag</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Drop</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DialogUpgrade</name>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>파일 열기</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>펌웨어 정보</source>
        <translation>Firmware Information</translation>
    </message>
    <message>
        <source>Device Type :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Channel Count :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>버젼 체크</source>
        <translation>Version Check</translation>
    </message>
    <message>
        <source>업그레이드 시작</source>
        <translation>Start Upgrade</translation>
    </message>
    <message>
        <source>업그레이드 종료</source>
        <translation>End Upgrade</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>S/W Version</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This firmware is not supported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do you want to proceed it surely</source>
        <translation>Do you really want to proceed?</translation>
    </message>
    <message>
        <source>A recorder is writing the firmware to its memory. Ending the upgrade now can leave it unable to start. Do you want to end the upgrade?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The upgrade is still running. Do you want to end it?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version Check</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version Check Success</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Transferring files</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Writing to memory</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upgrade success</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Restarted</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Write Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No Ready Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Different Size Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CRC Check Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Already upgrade Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Different channels Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Different file Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Can not connect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upgrade File(*.bin);;Upgrade File(*.kvf);;All(*.*)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File too large Error</source>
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
    <message>
        <source>The user name is too long.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The password is too long.</source>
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
    <message>
        <source>Only connect devices that are mapped to the tab.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do not display again</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : disconnected</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The address book does not have those long-term storage of address data.
Please note that there is a thing you want to delete in the maintenance or the like.
In addition, because we will not assume any responsibility relates to data that was lost when the
Please use only acknowledge serving the user like.</source>
        <translation>The address-book server does not keep address data for long.
Please note that it may be deleted, for example during maintenance.
We accept no responsibility for data that is lost,
so please use it only if you accept this.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information of the connected device will be edited. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : connected</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Failed to save image

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The setup program %1 could not be started.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The setup program %1 is not installed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Log View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It has exceeded the number of mapping equipment.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mapping information of the device will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mapping information of the group will be deleted. Do you want to continue?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>reloadstylesheet</source>
        <translation>Reload Style Sheet</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fit to video</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Log Viewer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Toolbar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Function Toolbar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Event View Panel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 1X1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 2X2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 3X3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 4X4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 5X5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 6X6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Layout 8X8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Log View Panel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unmap Camera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Freeze Screen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save AVI</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Image As...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save AVI As...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Image </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upgrade...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom mode x 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom mode x 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom mode x 3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom mode x 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ScreenPTZ</source>
        <translation>Screen PTZ</translation>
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
        <source>Logout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search 10 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tessar</source>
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
    <message>
        <source>The sound output could not be started, so live audio was stopped.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The microphone could not be opened, so two-way audio was closed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.(Write error)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Failed to save AVI

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>While the device list cannot be read, the tab file is not saved,
so that its cameras come back with the repaired list.
Changes to the tabs in this session are not kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iris</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindowRight</name>
    <message>
        <source>maindowRight</source>
        <translation>Main Window (Right)</translation>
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
    <name>QCalendar</name>
    <message>
        <source>Next Month</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Previous Month</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocket</name>
    <message>
        <source>A frame of the backup could not be kept, so the backup is not complete.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketAddressBook</name>
    <message>
        <source>No account exists.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wrong password.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not logged in.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Account already exists.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Account creation failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete account failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upload address book failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add to Address Book fails.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Deleting an address book failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logged in already.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Address Book Download failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unknown Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid data from the device</source>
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
    <message>
        <source>The device did not send the recorded data.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketFocus</name>
    <message>
        <source>System Start</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Start(watchdog reboot)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Start(watchdog reset)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System shutdown</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System reboot</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User Logout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Start emergency recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>End emergency recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System time changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Import setup configuration</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export setup configuration</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HDD S.M.A.R.T warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Factory default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Startup wizard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Start system setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>End system setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System info changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Display configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>User info changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Audio configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Camera alarm configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Extra alarm configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Recording option changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Recording schedule changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto delete option changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network configuration chagned</source>
        <translation>Network configuration changed</translation>
    </message>
    <message>
        <source>DDNS configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Notification configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>POS configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quick setup configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Keyboard configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mobile push configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>P2P Cloud configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Product Registration</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Emergency bell alarm configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: System time changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: System reboot</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Factory default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: System info changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: User info changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Camera configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Audio configuration change</source>
        <translation>Net: Audio configuration changed</translation>
    </message>
    <message>
        <source>Net: Sensor configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Camera alarm configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Extra alarm configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: PTZ configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Recording option changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Recording schedule changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Auto delete option changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Network configuration chagned</source>
        <translation>Net: Network configuration changed</translation>
    </message>
    <message>
        <source>Net: DDNS configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Notification configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: POS configuration changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Net: Quick setup configuration change</source>
        <translation>Net: Quick setup configuration changed</translation>
    </message>
    <message>
        <source>Can not support protocal</source>
        <translation>Protocol not supported</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>failed login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketPellam</name>
    <message>
        <source>failed login</source>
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
        <source>Bad record list</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup incomplete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid data from the device</source>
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
    <message>
        <source>Motion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Video Loss recover</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Power on</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Power off</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup start</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup end</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error HDD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HDD full</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HDD format</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HDD recover</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error RTC</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network Disconnect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Network Setup Change</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Emergency start</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Emergency end</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup change record info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup change motion info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup change user info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup change schedule info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup change HDD info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup changed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System reboot</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Initionalize</source>
        <translation>Initialize</translation>
    </message>
    <message>
        <source>Change PTZ info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change network info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change sequence info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change spot info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load from USB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save to USB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change network stream info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change resolution</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change Email Info</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QClientSocketVision</name>
    <message>
        <source>failed login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QDrawScreen</name>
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
    <name>VMEMapNormal</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Fix</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Close</source>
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
        <source>Search 10 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The path of the chosen file is too long.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Size</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>jpg (*.jpg);;bmp (*.bmp);;All (*.*)</source>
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
        <translation>Beep</translation>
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
    <name>WidgetTabBackup</name>
    <message>
        <source>This model does not support Backupes.</source>
        <translation>This model does not support backups.</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup path is too long.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup path is not inside the backup folder.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup folder cannot be created.

%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup player cannot be copied.

%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The connection was lost.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup cancelled

%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup interrupted

%1

%2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No data. 

</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completed AVI Backup 

%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completed Local Backup 

%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Name :</source>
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
        <source>Backup Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup Range :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Camera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Option</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup Type :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup Player :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Include</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backup Path :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unmap All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>There is no room left for the backup on the target disk.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup file could not be written.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup file could not be created (%1).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AVI file was closed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select at least one camera to back up.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The recording ends at %1, before the end of the range (%2).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(TessarPlayer is not installed beside this program)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not finished, so the player cannot play it:
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nothing arrived from the recorder, although its table shows recordings in the range.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unfinished blocks of an earlier backup were renamed:
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's sound.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup's sound cannot be held in the temporary folder %1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>its file is shorter than what was written into it</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup's sound held in the temporary folder %1 cannot be read back: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The sound ends at %1, before the end of the range (%2).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's pictures.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup's pictures cannot be held in the temporary folder %1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup's pictures held in the temporary folder %1 cannot be read back: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>its file holds a frame longer than what was written into it</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The backup folder cannot be opened.

%1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetTabEmap</name>
    <message>
        <source>Edit Map</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exit Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change Base Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup Emap</source>
        <translation>Popup E-Map</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MapScaleMode</source>
        <translation>Map Scale Mode</translation>
    </message>
    <message>
        <source>MapFitMode</source>
        <translation>Map Fit Mode</translation>
    </message>
    <message>
        <source>Unmap All</source>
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
        <source>E-Map</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetTabLive</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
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
        <source>Initialize Tab</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unmap All</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WidgetTabSearch</name>
    <message>
        <source>PREVIOUS</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>REWIND</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>FORWARD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>NEXT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PAUSE</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 128</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 64</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 32</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 16</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/16</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/32</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/64</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> X 1/128</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Audio Control</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Page %1~%2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Page %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This model does not support searches.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>There is no recorded data.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Time( %1 )</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The image name cannot be used.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The image could not be saved.

%1
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>60m</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>24h</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom mode x %1</source>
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