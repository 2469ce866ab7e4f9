<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>장치 관리</translation>
    </message>
</context>
<context>
    <name>DialogDeviceSearch</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>찾을 내용 :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>찾을 대상</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Address(IP/Url)</source>
        <translation>주소(IP/URL)</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>장치 종류</translation>
    </message>
    <message>
        <source>다음 검색</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>취소</source>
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
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>확인</source>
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
        <translation>비밀번호 :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DialogScheduleBackup</name>
    <message>
        <source>Schedule Backup</source>
        <translation>예약 백업</translation>
    </message>
</context>
<context>
    <name>DialogSystemSetup</name>
    <message>
        <source>Option</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>싱글 라이브</translation>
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
        <translation>이벤트 보기</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DialogUserEdit</name>
    <message>
        <source>User name has been duplicated</source>
        <translation>사용자 이름이 중복되었습니다</translation>
    </message>
    <message>
        <source>Please enter your password again.</source>
        <translation>비밀번호를 다시 입력하십시오.</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>사용자 정보</translation>
    </message>
    <message>
        <source>User ID :</source>
        <translation>사용자 ID :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>비밀번호 :</translation>
    </message>
    <message>
        <source>Password Confirm :</source>
        <translation>비밀번호 확인 :</translation>
    </message>
    <message>
        <source>User Permission</source>
        <translation>사용자 권한</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Remote Live</source>
        <translation>원격 라이브</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>원격 검색</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>원격 백업</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ 제어</translation>
    </message>
    <message>
        <source>Record Data</source>
        <translation>녹화 데이터</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>OSD</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>제어판</translation>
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
        <translation>백업</translation>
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
        <translation>이벤트 보기</translation>
    </message>
    <message>
        <source>Log View</source>
        <translation>로그 보기</translation>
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
        <translation>방향 조이스틱</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>위</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>아래</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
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
        <translation>연결</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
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
        <translation>OSD</translation>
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
        <translation>전체</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor</source>
        <translation>센서</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>알람</translation>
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
        <translation>전체</translation>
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
        <translation>연결</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>UnMapping</source>
        <translation>매핑 해제</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation>원격 검색</translation>
    </message>
    <message>
        <source>LogView</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>Search Complete</source>
        <translation>검색 완료</translation>
    </message>
</context>
<context>
    <name>VMTreeWidgetNew</name>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>UnMapping</source>
        <translation>매핑 해제</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation>원격 검색</translation>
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
        <translation>계정</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Remote Live</source>
        <translation>원격 라이브</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>원격 검색</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>원격 백업</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ 제어</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>사용자 ID</translation>
    </message>
    <message>
        <source>Permission</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>You can not delete the "ADMIN" account.</source>
        <translation>"ADMIN" 계정은 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>This account will be deleted. Do you want to continue?</source>
        <translation>이 계정을 삭제합니다. 계속하시겠습니까?</translation>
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
        <translation>기본</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>Font Size :</source>
        <translation>글꼴 크기 :</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>카메라 이름</translation>
    </message>
    <message>
        <source>Camera Status</source>
        <translation>카메라 상태</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>날짜/시간</translation>
    </message>
    <message>
        <source>Date/Time format</source>
        <translation>날짜/시간 형식</translation>
    </message>
    <message>
        <source>Time Format :</source>
        <translation>시간 형식 :</translation>
    </message>
    <message>
        <source>Event View</source>
        <translation>이벤트 보기</translation>
    </message>
    <message>
        <source>Duration of the event </source>
        <translation>이벤트 지속 시간 </translation>
    </message>
    <message>
        <source>(Sec)</source>
        <translation>(초)</translation>
    </message>
    <message>
        <source>Event Alarm</source>
        <translation>이벤트 알람</translation>
    </message>
    <message>
        <source>Beef</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup</source>
        <translation>팝업</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Automatic Connection</source>
        <translation>자동 연결</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>Screen Change Time </source>
        <translation>화면 전환 시간 </translation>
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
        <translation>이미지</translation>
    </message>
    <message>
        <source>Save Path :</source>
        <translation>저장 경로 :</translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Type :</source>
        <translation>이미지 종류 :</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>백업</translation>
    </message>
    <message>
        <source>AVI Time Limit :</source>
        <translation>AVI 시간 제한 :</translation>
    </message>
    <message>
        <source>(Minute)</source>
        <translation>(분)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
</context>
<context>
    <name>WidgetToolbar</name>
    <message>
        <source>Connect All</source>
        <translation>전체 연결</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>전체 연결 해제</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>장치 관리</translation>
    </message>
    <message>
        <source>Audio Control</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>이미지 저장</translation>
    </message>
    <message>
        <source>Save Avi</source>
        <translation>AVI 저장</translation>
    </message>
    <message>
        <source>schedule</source>
        <translation>스케줄</translation>
    </message>
    <message>
        <source>Schedule Backup</source>
        <translation>예약 백업</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>원격 검색</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>Remote Backup Title</source>
        <translation>원격 백업</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>원격 백업</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Setup Manager</source>
        <translation>장치 설정 관리</translation>
    </message>
</context>
</TS>