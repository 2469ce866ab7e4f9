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
    <name>DialogAddressBookCreate</name>
    <message>
        <source>Create account</source>
        <translation>계정 만들기</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>사용자 :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>비밀번호 :</translation>
    </message>
    <message>
        <source>Password confirm:</source>
        <translation>비밀번호 확인:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation>항목을 입력하십시오</translation>
    </message>
    <message>
        <source>Different Password</source>
        <translation>비밀번호가 일치하지 않습니다</translation>
    </message>
</context>
<context>
    <name>DialogAddressBookLogin</name>
    <message>
        <source>Addressbook Login</source>
        <translation>주소록 로그인</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>사용자 :</translation>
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
        <source>ID Manager</source>
        <translation>ID 관리</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation>항목을 입력하십시오</translation>
    </message>
</context>
<context>
    <name>DialogAddressBookManager</name>
    <message>
        <source>No more than 128 groups can be kept.</source>
        <translation>그룹은 최대 128개까지 유지할 수 있습니다.</translation>
    </message>
    <message>
        <source>AddressBook Manager</source>
        <translation>주소록 관리</translation>
    </message>
    <message>
        <source>Tessar List</source>
        <translation>Tessar 목록</translation>
    </message>
    <message>
        <source>AddressBook List</source>
        <translation>주소록 목록</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>No address-book server is set.</source>
        <translation>주소록 서버가 설정되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>Account creation is complete.</source>
        <translation>계정 생성이 완료되었습니다.</translation>
    </message>
    <message>
        <source>Complete account deletion.</source>
        <translation>계정 삭제가 완료되었습니다.</translation>
    </message>
    <message>
        <source>Uploaded Address Book</source>
        <translation>주소록을 업로드했습니다</translation>
    </message>
    <message>
        <source>These devices do not fit the lists and were left out: %1</source>
        <translation>다음 장치는 목록에 들어가지 않아 제외되었습니다: %1</translation>
    </message>
    <message>
        <source>Device passwords are sent to the address-book server unencrypted. Upload anyway?</source>
        <translation>장치 비밀번호가 암호화되지 않은 채 주소록 서버로 전송됩니다. 그래도 업로드하시겠습니까?</translation>
    </message>
    <message>
        <source>These devices do not fit the address book and are left out: %1</source>
        <translation>다음 장치는 주소록에 들어가지 않아 제외됩니다: %1</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the Tessar?</source>
        <translation>변경 내용을 Tessar에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the Address Book?</source>
        <translation>변경 내용을 주소록에 저장하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>DialogDeviceEdit</name>
    <message>
        <source>Device Edit</source>
        <translation>장치 편집</translation>
    </message>
    <message>
        <source>Device Add</source>
        <translation>장치 추가</translation>
    </message>
    <message>
        <source>Event Port</source>
        <translation>이벤트 포트</translation>
    </message>
    <message>
        <source>Web Port</source>
        <translation>웹 포트</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>필요한 정보를 입력하십시오</translation>
    </message>
    <message>
        <source>Device name has been duplicated.</source>
        <translation>장치 이름이 중복되었습니다.</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>장치 정보</translation>
    </message>
    <message>
        <source>Group name :</source>
        <translation>그룹 이름 :</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Device Type :</source>
        <translation>장치 종류 :</translation>
    </message>
    <message>
        <source>Device name :</source>
        <translation>장치 이름 :</translation>
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation>주소(IP/URL) :</translation>
    </message>
    <message>
        <source>Live Port :</source>
        <translation>라이브 포트 :</translation>
    </message>
    <message>
        <source>Web Port :</source>
        <translation>웹 포트 :</translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>스트림 정보</translation>
    </message>
    <message>
        <source>DualStream :</source>
        <translation>듀얼 스트림 :</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>메인</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Enable Channels :</source>
        <translation>사용 채널 :</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>전체 선택</translation>
    </message>
    <message>
        <source>Device account</source>
        <translation>장치 계정</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>비밀번호 :</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Event view :</source>
        <translation>이벤트 보기 :</translation>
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
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DialogDeviceManager</name>
    <message>
        <source>Move Group</source>
        <translation>그룹 이동</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>그룹 이름</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>포트</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>사용자 ID</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>그룹 추가</translation>
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation>그룹 이름이 중복되었습니다</translation>
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation>최대 그룹 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>Group Edit</source>
        <translation>그룹 편집</translation>
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation>그룹 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation>장치 이름이 중복되었습니다</translation>
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation>최대 장치 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation>장치 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>장치 관리</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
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
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>주소록</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>필요한 정보를 입력하십시오</translation>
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
        <translation>찾을 내용 :</translation>
    </message>
    <message>
        <source>찾을 대상</source>
        <translation>찾을 대상</translation>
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
        <translation>다음 검색</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DialogEmapEdit</name>
    <message>
        <source>Icon Setup</source>
        <translation>아이콘 설정</translation>
    </message>
    <message>
        <source>Text Setup</source>
        <translation>텍스트 설정</translation>
    </message>
    <message>
        <source>Text Size :</source>
        <translation>글자 크기 :</translation>
    </message>
    <message>
        <source>Text Font :</source>
        <translation>글꼴 :</translation>
    </message>
    <message>
        <source>Text Type :</source>
        <translation>글자 스타일 :</translation>
    </message>
    <message>
        <source>Text Color :</source>
        <translation>글자 색 :</translation>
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
        <source>16 x 16</source>
        <translation>16 x 16</translation>
    </message>
    <message>
        <source>24 x 24</source>
        <translation>24 x 24</translation>
    </message>
    <message>
        <source>32 x 32</source>
        <translation>32 x 32</translation>
    </message>
    <message>
        <source>48 x 48</source>
        <translation>48 x 48</translation>
    </message>
    <message>
        <source>64 x 64</source>
        <translation>64 x 64</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>굵은 기울임꼴</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditAlarm</name>
    <message>
        <source>%1 Alarm Icon Edit Mode</source>
        <translation>%1 알람 아이콘 편집 모드</translation>
    </message>
    <message>
        <source>Alarm Information</source>
        <translation>알람 정보</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>아이콘 이미지 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>아이콘 크기 :</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditCamera</name>
    <message>
        <source>%1 Camera Icon Edit Mode</source>
        <translation>%1 카메라 아이콘 편집 모드</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>카메라 정보</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>아이콘 이미지 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>아이콘 크기 :</translation>
    </message>
    <message>
        <source>Icon Direction :</source>
        <translation>아이콘 방향 :</translation>
    </message>
    <message>
        <source>Event Popup Setup</source>
        <translation>이벤트 팝업 설정</translation>
    </message>
    <message>
        <source>Popup Event</source>
        <translation>이벤트 팝업</translation>
    </message>
    <message>
        <source>Popup Setup</source>
        <translation>팝업 설정</translation>
    </message>
    <message>
        <source>Popup Size :</source>
        <translation>팝업 크기 :</translation>
    </message>
    <message>
        <source>(→) East</source>
        <translation>(→) 동</translation>
    </message>
    <message>
        <source>(↘) South East</source>
        <translation>(↘) 남동</translation>
    </message>
    <message>
        <source>(↓) South</source>
        <translation>(↓) 남</translation>
    </message>
    <message>
        <source>(↙) South West</source>
        <translation>(↙) 남서</translation>
    </message>
    <message>
        <source>(←) West</source>
        <translation>(←) 서</translation>
    </message>
    <message>
        <source>(↖) North West</source>
        <translation>(↖) 북서</translation>
    </message>
    <message>
        <source>(↑) North</source>
        <translation>(↑) 북</translation>
    </message>
    <message>
        <source>(↗) North East</source>
        <translation>(↗) 북동</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>작게</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>크게</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditSensor</name>
    <message>
        <source>%1 Sensor Icon Edit Mode</source>
        <translation>%1 센서 아이콘 편집 모드</translation>
    </message>
    <message>
        <source>Sensor Imformation</source>
        <translation>센서 정보</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>아이콘 이미지 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>아이콘 크기 :</translation>
    </message>
</context>
<context>
    <name>DialogErrorMessage</name>
    <message>
        <source>Error Message</source>
        <translation>오류 메시지</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>DialogGroupEdit</name>
    <message>
        <source>Group Information</source>
        <translation>그룹 정보</translation>
    </message>
    <message>
        <source>Group name :</source>
        <translation>그룹 이름 :</translation>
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
    <name>DialogLogView</name>
    <message>
        <source>Log View</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>Device name :</source>
        <translation>장치 이름 :</translation>
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation>주소(IP/URL) :</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>검색 설정</source>
        <translation>검색 설정</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>내용</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>파일 저장</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation>이 모델은 로그 보기를 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>No data. 

</source>
        <translation>데이터가 없습니다. 

</translation>
    </message>
    <message>
        <source>No Data</source>
        <translation>데이터 없음</translation>
    </message>
    <message>
        <source>Text File(*.txt);;All(*.*)</source>
        <translation>텍스트 파일(*.txt);;전체(*.*)</translation>
    </message>
    <message>
        <source>The log could not be saved.

%1
</source>
        <translation>로그를 저장할 수 없습니다.

%1
</translation>
    </message>
    <message>
        <source>Completed save log

%1
</source>
        <translation>로그 저장 완료

%1
</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
</context>
<context>
    <name>DialogLogin</name>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>사용자 :</translation>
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
        <translation>인증에 실패했습니다</translation>
    </message>
</context>
<context>
    <name>DialogMessageBox</name>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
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
    <name>DialogMoveGroup</name>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>그룹 이름</translation>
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
    <message>
        <source>Backup name</source>
        <translation>백업 이름</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Period of backup</source>
        <translation>백업 주기</translation>
    </message>
    <message>
        <source>Shedule Time</source>
        <translation>예약 시간</translation>
    </message>
    <message>
        <source>Backup Start</source>
        <translation>백업 시작</translation>
    </message>
    <message>
        <source>Period of data</source>
        <translation>데이터 기간</translation>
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
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>DialogSelectBackupTime</name>
    <message>
        <source>Select Date/Time</source>
        <translation>날짜/시간 선택</translation>
    </message>
    <message>
        <source>Start Time :</source>
        <translation>시작 시간 :</translation>
    </message>
    <message>
        <source>End Time :</source>
        <translation>종료 시간 :</translation>
    </message>
    <message>
        <source>Clear Range</source>
        <translation>범위 지우기</translation>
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
    <name>DialogSelectDate</name>
    <message>
        <source>Select Date</source>
        <translation>날짜 선택</translation>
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
        <translation>탭 추가</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>이름 :</translation>
    </message>
    <message>
        <source>Slngle Live</source>
        <translation>싱글 라이브</translation>
    </message>
    <message>
        <source>Multi Live</source>
        <translation>멀티 라이브</translation>
    </message>
    <message>
        <source>E-Map</source>
        <translation>E-Map</translation>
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
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>이름 :</translation>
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
    <name>DialogTutorial</name>
    <message>
        <source>Tutorial</source>
        <translation>튜토리얼</translation>
    </message>
    <message>
        <source>When you double-click after you register the device, it attempts to connect.
After becoming the connection
drop and drag the device name or the camera name
anywhere in the live screen it looks like the video comes out.</source>
        <translation>장치를 등록한 후 더블 클릭하면 연결을 시도합니다.
연결되면 장치 이름 또는 카메라 이름을 드래그하여
라이브 화면의 원하는 위치에 놓으면 영상이 표시됩니다.</translation>
    </message>
    <message>
        <source>Do not display again</source>
        <translation>다시 표시하지 않음</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>다시 재생</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>클릭</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>드래그</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>드롭</translation>
    </message>
</context>
<context>
    <name>DialogUpgrade</name>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>파일 열기</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>펌웨어 정보</source>
        <translation>펌웨어 정보</translation>
    </message>
    <message>
        <source>Device Type :</source>
        <translation>장치 종류 :</translation>
    </message>
    <message>
        <source>Channel Count :</source>
        <translation>채널 수 :</translation>
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation>펌웨어 버전 :</translation>
    </message>
    <message>
        <source>버젼 체크</source>
        <translation>버전 확인</translation>
    </message>
    <message>
        <source>업그레이드 시작</source>
        <translation>업그레이드 시작</translation>
    </message>
    <message>
        <source>업그레이드 종료</source>
        <translation>업그레이드 종료</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>장치 종류</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>S/W 버전</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>채널</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>This firmware is not supported.</source>
        <translation>지원하지 않는 펌웨어입니다.</translation>
    </message>
    <message>
        <source>Do you want to proceed it surely</source>
        <translation>정말 진행하시겠습니까?</translation>
    </message>
    <message>
        <source>A recorder is writing the firmware to its memory. Ending the upgrade now can leave it unable to start. Do you want to end the upgrade?</source>
        <translation>레코더가 펌웨어를 메모리에 기록하고 있습니다. 지금 업그레이드를 종료하면 레코더가 부팅되지 않을 수 있습니다. 업그레이드를 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>The upgrade is still running. Do you want to end it?</source>
        <translation>업그레이드가 아직 진행 중입니다. 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Version Check</source>
        <translation>버전 확인</translation>
    </message>
    <message>
        <source>Version Check Success</source>
        <translation>버전 확인 성공</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Transferring files</source>
        <translation>파일 전송 중</translation>
    </message>
    <message>
        <source>Writing to memory</source>
        <translation>메모리 기록 중</translation>
    </message>
    <message>
        <source>Upgrade success</source>
        <translation>업그레이드 성공</translation>
    </message>
    <message>
        <source>Restarted</source>
        <translation>재시작됨</translation>
    </message>
    <message>
        <source>Write Error</source>
        <translation>쓰기 오류</translation>
    </message>
    <message>
        <source>No Ready Error</source>
        <translation>준비 안 됨 오류</translation>
    </message>
    <message>
        <source>Different Size Error</source>
        <translation>크기 불일치 오류</translation>
    </message>
    <message>
        <source>CRC Check Error</source>
        <translation>CRC 검사 오류</translation>
    </message>
    <message>
        <source>Already upgrade Error</source>
        <translation>이미 업그레이드됨 오류</translation>
    </message>
    <message>
        <source>Different channels Error</source>
        <translation>채널 수 불일치 오류</translation>
    </message>
    <message>
        <source>Different file Error</source>
        <translation>파일 불일치 오류</translation>
    </message>
    <message>
        <source>Can not connect</source>
        <translation>연결할 수 없습니다</translation>
    </message>
    <message>
        <source>Upgrade File(*.bin);;Upgrade File(*.kvf);;All(*.*)</source>
        <translation>업그레이드 파일(*.bin);;업그레이드 파일(*.kvf);;전체(*.*)</translation>
    </message>
    <message>
        <source>File too large Error</source>
        <translation>파일 크기 초과 오류</translation>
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
    <message>
        <source>The user name is too long.</source>
        <translation>사용자 이름이 너무 깁니다.</translation>
    </message>
    <message>
        <source>The password is too long.</source>
        <translation>비밀번호가 너무 깁니다.</translation>
    </message>
</context>
<context>
    <name>DialogWait</name>
    <message>
        <source>Wait </source>
        <translation>잠시 기다려 주십시오 </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Failed to make application folder</source>
        <translation>응용 프로그램 폴더를 만들지 못했습니다</translation>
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
        <translation>사용자 ( %1 )이(가) 로그인했습니다</translation>
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation>최대 그룹 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation>최대 장치 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>The maximum number of tabs has been exceeded.</source>
        <translation>최대 탭 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>It will be changed to list file of the device with which it is compatible. 
Do you want to continue?</source>
        <translation>장치 목록 파일을 호환되는 형식으로 변환합니다. 
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>The device list file is not supported.
The program will be terminated.</source>
        <translation>지원하지 않는 장치 목록 파일입니다.
프로그램을 종료합니다.</translation>
    </message>
    <message>
        <source>It will be changed to system setup info file with which it is compatible. 
Do you want to continue?</source>
        <translation>시스템 설정 정보 파일을 호환되는 형식으로 변환합니다. 
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>The system setup info file is not supported.
The program will be terminated.</source>
        <translation>지원하지 않는 시스템 설정 정보 파일입니다.
프로그램을 종료합니다.</translation>
    </message>
    <message>
        <source>It will be changed to Tab info file with which it is compatible. 
Do you want to continue?</source>
        <translation>탭 정보 파일을 호환되는 형식으로 변환합니다. 
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>The Tab Info file is not supported.
The program will be terminated.</source>
        <translation>지원하지 않는 탭 정보 파일입니다.
프로그램을 종료합니다.</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>백업</translation>
    </message>
    <message>
        <source>E-Map can be created only one.</source>
        <translation>E-Map은 하나만 만들 수 있습니다.</translation>
    </message>
    <message>
        <source>Single view can be created only one.</source>
        <translation>싱글 뷰는 하나만 만들 수 있습니다.</translation>
    </message>
    <message>
        <source>Event view can be created only one.</source>
        <translation>이벤트 보기는 하나만 만들 수 있습니다.</translation>
    </message>
    <message>
        <source>Only connect devices that are mapped to the tab.</source>
        <translation>탭에 매핑된 장치만 연결합니다.</translation>
    </message>
    <message>
        <source>Do not display again</source>
        <translation>다시 표시하지 않음</translation>
    </message>
    <message>
        <source>%1 : disconnected</source>
        <translation>%1 : 연결 해제됨</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : "%2" 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>The address book does not have those long-term storage of address data.
Please note that there is a thing you want to delete in the maintenance or the like.
In addition, because we will not assume any responsibility relates to data that was lost when the
Please use only acknowledge serving the user like.</source>
        <translation>주소록 서버는 주소 데이터를 장기간 보관하지 않습니다.
유지 보수 등으로 데이터가 삭제될 수 있으니 유의하십시오.
또한 데이터 손실에 대해서는 어떠한 책임도 지지 않으므로
이 점을 양해하신 후 사용하십시오.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation>장치 이름이 중복되었습니다</translation>
    </message>
    <message>
        <source>Information of the connected device will be edited. Do you want to continue?</source>
        <translation>연결된 장치의 정보를 수정합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation>장치 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>그룹 추가</translation>
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation>그룹 이름이 중복되었습니다</translation>
    </message>
    <message>
        <source>Group Edit</source>
        <translation>그룹 편집</translation>
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation>그룹 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 : connected</source>
        <translation>%1 : 연결됨</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>장치 사용자 권한이 없습니다.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Failed to save image

%1
</source>
        <translation>이미지를 저장하지 못했습니다

%1
</translation>
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation>이미지 저장 완료

%1
</translation>
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation>AVI 파일을 닫았습니다.(디스크 공간 부족)</translation>
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation>AVI 파일을 닫았습니다.(이미지 크기 변경)</translation>
    </message>
    <message>
        <source>The setup program %1 could not be started.</source>
        <translation>설정 프로그램 %1을(를) 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>원격 설정</translation>
    </message>
    <message>
        <source>The setup program %1 is not installed.</source>
        <translation>설정 프로그램 %1이(가) 설치되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Log View</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>It has exceeded the number of mapping equipment.</source>
        <translation>매핑 가능한 장치 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>Mapping information of the device will be deleted. Do you want to continue?</source>
        <translation>장치의 매핑 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Mapping information of the group will be deleted. Do you want to continue?</source>
        <translation>그룹의 매핑 정보를 삭제합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>정보...</translation>
    </message>
    <message>
        <source>reloadstylesheet</source>
        <translation>스타일시트 다시 불러오기</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>화면에 맞춤</translation>
    </message>
    <message>
        <source>Fit to video</source>
        <translation>영상에 맞춤</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>장치 관리</translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation>로그 뷰어</translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation>메인 도구 모음</translation>
    </message>
    <message>
        <source>Remote Toolbar</source>
        <translation>원격 도구 모음</translation>
    </message>
    <message>
        <source>Function Toolbar</source>
        <translation>기능 도구 모음</translation>
    </message>
    <message>
        <source>Event View Panel</source>
        <translation>이벤트 보기 패널</translation>
    </message>
    <message>
        <source>Layout 1X1</source>
        <translation>레이아웃 1X1</translation>
    </message>
    <message>
        <source>Layout 2X2</source>
        <translation>레이아웃 2X2</translation>
    </message>
    <message>
        <source>Layout 3X3</source>
        <translation>레이아웃 3X3</translation>
    </message>
    <message>
        <source>Layout 4X4</source>
        <translation>레이아웃 4X4</translation>
    </message>
    <message>
        <source>Layout 5X5</source>
        <translation>레이아웃 5X5</translation>
    </message>
    <message>
        <source>Layout 6X6</source>
        <translation>레이아웃 6X6</translation>
    </message>
    <message>
        <source>Layout 8X8</source>
        <translation>레이아웃 8X8</translation>
    </message>
    <message>
        <source>Log View Panel</source>
        <translation>로그 보기 패널</translation>
    </message>
    <message>
        <source>Unmap Camera</source>
        <translation>카메라 매핑 해제</translation>
    </message>
    <message>
        <source>Freeze Screen</source>
        <translation>화면 정지</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>이미지 저장</translation>
    </message>
    <message>
        <source>Save AVI</source>
        <translation>AVI 저장</translation>
    </message>
    <message>
        <source>Save Image As...</source>
        <translation>다른 이름으로 이미지 저장...</translation>
    </message>
    <message>
        <source>Save AVI As...</source>
        <translation>다른 이름으로 AVI 저장...</translation>
    </message>
    <message>
        <source>Save Image </source>
        <translation>이미지 저장 </translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Upgrade...</source>
        <translation>업그레이드...</translation>
    </message>
    <message>
        <source>Zoom mode x 1</source>
        <translation>줌 모드 x 1</translation>
    </message>
    <message>
        <source>Zoom mode x 2</source>
        <translation>줌 모드 x 2</translation>
    </message>
    <message>
        <source>Zoom mode x 3</source>
        <translation>줌 모드 x 3</translation>
    </message>
    <message>
        <source>Zoom mode x 4</source>
        <translation>줌 모드 x 4</translation>
    </message>
    <message>
        <source>ScreenPTZ</source>
        <translation>화면 PTZ</translation>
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
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Search 10 seconds ago</source>
        <translation>10초 전부터 검색</translation>
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation>20초 전부터 검색</translation>
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation>30초 전부터 검색</translation>
    </message>
    <message>
        <source>Tessar</source>
        <translation>Tessar</translation>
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
        <translation>장치 목록</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ Speed</source>
        <translation>PTZ 속도</translation>
    </message>
    <message>
        <source>Focus near</source>
        <translation>초점 가까이</translation>
    </message>
    <message>
        <source>Focus far</source>
        <translation>초점 멀리</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>줌 아웃</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>줌 인</translation>
    </message>
    <message>
        <source>Iris close</source>
        <translation>조리개 닫기</translation>
    </message>
    <message>
        <source>Iris open</source>
        <translation>조리개 열기</translation>
    </message>
    <message>
        <source>Preset move</source>
        <translation>프리셋 이동</translation>
    </message>
    <message>
        <source>Preset set</source>
        <translation>프리셋 설정</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>네트워크 상태</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>패널</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>The sound output could not be started, so live audio was stopped.</source>
        <translation>사운드 출력을 시작할 수 없어 라이브 오디오를 중지했습니다.</translation>
    </message>
    <message>
        <source>The microphone could not be opened, so two-way audio was closed.</source>
        <translation>마이크를 열 수 없어 양방향 오디오를 닫았습니다.</translation>
    </message>
    <message>
        <source>AVI file was closed.(Write error)</source>
        <translation>AVI 파일을 닫았습니다.(쓰기 오류)</translation>
    </message>
    <message>
        <source>Failed to save AVI

%1
</source>
        <translation>AVI를 저장하지 못했습니다

%1
</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>필요한 정보를 입력하십시오</translation>
    </message>
    <message>
        <source>While the device list cannot be read, the tab file is not saved,
so that its cameras come back with the repaired list.
Changes to the tabs in this session are not kept.</source>
        <translation>장치 목록을 읽을 수 없는 동안에는 탭 파일을 저장하지 않습니다.
복구된 목록으로 카메라가 돌아오도록 하기 위해서입니다.
이번 세션에서 변경한 탭은 저장되지 않습니다.</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>초점</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>줌</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>조리개</translation>
    </message>
</context>
<context>
    <name>MainWindowRight</name>
    <message>
        <source>maindowRight</source>
        <translation>메인 창(오른쪽)</translation>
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
    <name>QCalendar</name>
    <message>
        <source>Next Month</source>
        <translation>다음 달</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>이전 달</translation>
    </message>
</context>
<context>
    <name>QClientSocket</name>
    <message>
        <source>A frame of the backup could not be kept, so the backup is not complete.</source>
        <translation>백업의 프레임을 보관할 수 없어 백업이 완료되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>QClientSocketAddressBook</name>
    <message>
        <source>No account exists.</source>
        <translation>계정이 존재하지 않습니다.</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Not logged in.</source>
        <translation>로그인되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>Account already exists.</source>
        <translation>계정이 이미 존재합니다.</translation>
    </message>
    <message>
        <source>Account creation failed.</source>
        <translation>계정 생성에 실패했습니다.</translation>
    </message>
    <message>
        <source>Delete account failed.</source>
        <translation>계정 삭제에 실패했습니다.</translation>
    </message>
    <message>
        <source>Upload address book failed.</source>
        <translation>주소록 업로드에 실패했습니다.</translation>
    </message>
    <message>
        <source>Add to Address Book fails.</source>
        <translation>주소록 추가에 실패했습니다.</translation>
    </message>
    <message>
        <source>Deleting an address book failed.</source>
        <translation>주소록 삭제에 실패했습니다.</translation>
    </message>
    <message>
        <source>Logged in already.</source>
        <translation>이미 로그인되어 있습니다.</translation>
    </message>
    <message>
        <source>Address Book Download failed.</source>
        <translation>주소록 다운로드에 실패했습니다.</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
</context>
<context>
    <name>QClientSocketBrenik</name>
    <message>
        <source>failed login</source>
        <translation>로그인 실패</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>양방향 오디오를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Device is Busy</source>
        <translation>장치가 사용 중입니다</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>장치 사용자 권한이 없습니다.</translation>
    </message>
    <message>
        <source>The device did not send the recorded data.</source>
        <translation>장치에서 녹화 데이터를 보내지 않았습니다.</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
</context>
<context>
    <name>QClientSocketFocus</name>
    <message>
        <source>System Start</source>
        <translation>시스템 시작</translation>
    </message>
    <message>
        <source>System Start(watchdog reboot)</source>
        <translation>시스템 시작(워치독 재부팅)</translation>
    </message>
    <message>
        <source>System Start(watchdog reset)</source>
        <translation>시스템 시작(워치독 리셋)</translation>
    </message>
    <message>
        <source>System shutdown</source>
        <translation>시스템 종료</translation>
    </message>
    <message>
        <source>System reboot</source>
        <translation>시스템 재부팅</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation>사용자 로그인</translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation>사용자 로그아웃</translation>
    </message>
    <message>
        <source>Start emergency recording</source>
        <translation>긴급 녹화 시작</translation>
    </message>
    <message>
        <source>End emergency recording</source>
        <translation>긴급 녹화 종료</translation>
    </message>
    <message>
        <source>System time changed</source>
        <translation>시스템 시간 변경</translation>
    </message>
    <message>
        <source>Import setup configuration</source>
        <translation>설정 가져오기</translation>
    </message>
    <message>
        <source>Export setup configuration</source>
        <translation>설정 내보내기</translation>
    </message>
    <message>
        <source>HDD S.M.A.R.T warning</source>
        <translation>HDD S.M.A.R.T 경고</translation>
    </message>
    <message>
        <source>Factory default</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>Startup wizard</source>
        <translation>시작 마법사</translation>
    </message>
    <message>
        <source>Start system setup</source>
        <translation>시스템 설정 시작</translation>
    </message>
    <message>
        <source>End system setup</source>
        <translation>시스템 설정 종료</translation>
    </message>
    <message>
        <source>System info changed</source>
        <translation>시스템 정보 변경</translation>
    </message>
    <message>
        <source>Display configuration changed</source>
        <translation>디스플레이 설정 변경</translation>
    </message>
    <message>
        <source>User info changed</source>
        <translation>사용자 정보 변경</translation>
    </message>
    <message>
        <source>Camera configuration changed</source>
        <translation>카메라 설정 변경</translation>
    </message>
    <message>
        <source>Audio configuration changed</source>
        <translation>오디오 설정 변경</translation>
    </message>
    <message>
        <source>Sensor configuration changed</source>
        <translation>센서 설정 변경</translation>
    </message>
    <message>
        <source>Camera alarm configuration changed</source>
        <translation>카메라 알람 설정 변경</translation>
    </message>
    <message>
        <source>Extra alarm configuration changed</source>
        <translation>추가 알람 설정 변경</translation>
    </message>
    <message>
        <source>PTZ configuration changed</source>
        <translation>PTZ 설정 변경</translation>
    </message>
    <message>
        <source>Recording option changed</source>
        <translation>녹화 옵션 변경</translation>
    </message>
    <message>
        <source>Recording schedule changed</source>
        <translation>녹화 스케줄 변경</translation>
    </message>
    <message>
        <source>Auto delete option changed</source>
        <translation>자동 삭제 옵션 변경</translation>
    </message>
    <message>
        <source>Network configuration chagned</source>
        <translation>네트워크 설정 변경</translation>
    </message>
    <message>
        <source>DDNS configuration changed</source>
        <translation>DDNS 설정 변경</translation>
    </message>
    <message>
        <source>Notification configuration changed</source>
        <translation>알림 설정 변경</translation>
    </message>
    <message>
        <source>POS configuration changed</source>
        <translation>POS 설정 변경</translation>
    </message>
    <message>
        <source>Quick setup configuration changed</source>
        <translation>빠른 설정 변경</translation>
    </message>
    <message>
        <source>Keyboard configuration changed</source>
        <translation>키보드 설정 변경</translation>
    </message>
    <message>
        <source>Mobile push configuration changed</source>
        <translation>모바일 푸시 설정 변경</translation>
    </message>
    <message>
        <source>P2P Cloud configuration changed</source>
        <translation>P2P 클라우드 설정 변경</translation>
    </message>
    <message>
        <source>Product Registration</source>
        <translation>제품 등록</translation>
    </message>
    <message>
        <source>Emergency bell alarm configuration changed</source>
        <translation>비상벨 알람 설정 변경</translation>
    </message>
    <message>
        <source>Net: System time changed</source>
        <translation>네트워크: 시스템 시간 변경</translation>
    </message>
    <message>
        <source>Net: System reboot</source>
        <translation>네트워크: 시스템 재부팅</translation>
    </message>
    <message>
        <source>Net: Factory default</source>
        <translation>네트워크: 공장 초기화</translation>
    </message>
    <message>
        <source>Net: System info changed</source>
        <translation>네트워크: 시스템 정보 변경</translation>
    </message>
    <message>
        <source>Net: User info changed</source>
        <translation>네트워크: 사용자 정보 변경</translation>
    </message>
    <message>
        <source>Net: Camera configuration changed</source>
        <translation>네트워크: 카메라 설정 변경</translation>
    </message>
    <message>
        <source>Net: Audio configuration change</source>
        <translation>네트워크: 오디오 설정 변경</translation>
    </message>
    <message>
        <source>Net: Sensor configuration changed</source>
        <translation>네트워크: 센서 설정 변경</translation>
    </message>
    <message>
        <source>Net: Camera alarm configuration changed</source>
        <translation>네트워크: 카메라 알람 설정 변경</translation>
    </message>
    <message>
        <source>Net: Extra alarm configuration changed</source>
        <translation>네트워크: 추가 알람 설정 변경</translation>
    </message>
    <message>
        <source>Net: PTZ configuration changed</source>
        <translation>네트워크: PTZ 설정 변경</translation>
    </message>
    <message>
        <source>Net: Recording option changed</source>
        <translation>네트워크: 녹화 옵션 변경</translation>
    </message>
    <message>
        <source>Net: Recording schedule changed</source>
        <translation>네트워크: 녹화 스케줄 변경</translation>
    </message>
    <message>
        <source>Net: Auto delete option changed</source>
        <translation>네트워크: 자동 삭제 옵션 변경</translation>
    </message>
    <message>
        <source>Net: Network configuration chagned</source>
        <translation>네트워크: 네트워크 설정 변경</translation>
    </message>
    <message>
        <source>Net: DDNS configuration changed</source>
        <translation>네트워크: DDNS 설정 변경</translation>
    </message>
    <message>
        <source>Net: Notification configuration changed</source>
        <translation>네트워크: 알림 설정 변경</translation>
    </message>
    <message>
        <source>Net: POS configuration changed</source>
        <translation>네트워크: POS 설정 변경</translation>
    </message>
    <message>
        <source>Net: Quick setup configuration change</source>
        <translation>네트워크: 빠른 설정 변경</translation>
    </message>
    <message>
        <source>Can not support protocal</source>
        <translation>지원하지 않는 프로토콜입니다</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
    <message>
        <source>failed login</source>
        <translation>로그인 실패</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>양방향 오디오를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation>이 모델은 로그 보기를 지원하지 않습니다.</translation>
    </message>
</context>
<context>
    <name>QClientSocketPellam</name>
    <message>
        <source>failed login</source>
        <translation>로그인 실패</translation>
    </message>
    <message>
        <source>Unknown User</source>
        <translation>알 수 없는 사용자</translation>
    </message>
    <message>
        <source>Password miss</source>
        <translation>비밀번호가 틀렸습니다</translation>
    </message>
    <message>
        <source>Bad record list</source>
        <translation>녹화 목록이 잘못되었습니다</translation>
    </message>
    <message>
        <source>Backup incomplete</source>
        <translation>백업이 완료되지 않았습니다</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
</context>
<context>
    <name>QClientSocketVelmar</name>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
    <message>
        <source>Client limit</source>
        <translation>접속 클라이언트 수 제한을 초과했습니다</translation>
    </message>
    <message>
        <source>Unknown User</source>
        <translation>알 수 없는 사용자</translation>
    </message>
    <message>
        <source>Password miss</source>
        <translation>비밀번호가 틀렸습니다</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>양방향 오디오를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>센서</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Video Loss recover</source>
        <translation>비디오 손실 복구</translation>
    </message>
    <message>
        <source>Power on</source>
        <translation>전원 켜짐</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>전원 꺼짐</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Setup open</source>
        <translation>설정 시작</translation>
    </message>
    <message>
        <source>Setup close</source>
        <translation>설정 종료</translation>
    </message>
    <message>
        <source>Backup start</source>
        <translation>백업 시작</translation>
    </message>
    <message>
        <source>Backup end</source>
        <translation>백업 종료</translation>
    </message>
    <message>
        <source>Error HDD</source>
        <translation>HDD 오류</translation>
    </message>
    <message>
        <source>HDD full</source>
        <translation>HDD 용량 부족</translation>
    </message>
    <message>
        <source>HDD format</source>
        <translation>HDD 포맷</translation>
    </message>
    <message>
        <source>HDD recover</source>
        <translation>HDD 복구</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>Error RTC</source>
        <translation>RTC 오류</translation>
    </message>
    <message>
        <source>Network Login</source>
        <translation>네트워크 로그인</translation>
    </message>
    <message>
        <source>Network Disconnect</source>
        <translation>네트워크 연결 해제</translation>
    </message>
    <message>
        <source>Network Setup Change</source>
        <translation>네트워크 설정 변경</translation>
    </message>
    <message>
        <source>Emergency start</source>
        <translation>긴급 녹화 시작</translation>
    </message>
    <message>
        <source>Emergency end</source>
        <translation>긴급 녹화 종료</translation>
    </message>
    <message>
        <source>Setup change record info</source>
        <translation>설정 변경: 녹화 정보</translation>
    </message>
    <message>
        <source>Setup change motion info</source>
        <translation>설정 변경: 모션 정보</translation>
    </message>
    <message>
        <source>Setup change user info</source>
        <translation>설정 변경: 사용자 정보</translation>
    </message>
    <message>
        <source>Setup change schedule info</source>
        <translation>설정 변경: 스케줄 정보</translation>
    </message>
    <message>
        <source>Setup change HDD info</source>
        <translation>설정 변경: HDD 정보</translation>
    </message>
    <message>
        <source>Setup changed</source>
        <translation>설정 변경</translation>
    </message>
    <message>
        <source>System reboot</source>
        <translation>시스템 재부팅</translation>
    </message>
    <message>
        <source>Change time</source>
        <translation>시간 변경</translation>
    </message>
    <message>
        <source>Initionalize</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Change PTZ info</source>
        <translation>PTZ 정보 변경</translation>
    </message>
    <message>
        <source>Change network info</source>
        <translation>네트워크 정보 변경</translation>
    </message>
    <message>
        <source>Change sequence info</source>
        <translation>시퀀스 정보 변경</translation>
    </message>
    <message>
        <source>Change spot info</source>
        <translation>스팟 정보 변경</translation>
    </message>
    <message>
        <source>Load from USB</source>
        <translation>USB에서 불러오기</translation>
    </message>
    <message>
        <source>Save to USB</source>
        <translation>USB에 저장</translation>
    </message>
    <message>
        <source>Change network stream info</source>
        <translation>네트워크 스트림 정보 변경</translation>
    </message>
    <message>
        <source>Change resolution</source>
        <translation>해상도 변경</translation>
    </message>
    <message>
        <source>Change Email Info</source>
        <translation>이메일 정보 변경</translation>
    </message>
</context>
<context>
    <name>QClientSocketVision</name>
    <message>
        <source>failed login</source>
        <translation>로그인 실패</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>장치에서 잘못된 데이터를 받았습니다</translation>
    </message>
</context>
<context>
    <name>QDrawScreen</name>
    <message>
        <source>Video loss</source>
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Zoom X%1</source>
        <translation>줌 X%1</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>정지</translation>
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
    <name>VMEMapNormal</name>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>크게</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>작게</translation>
    </message>
    <message>
        <source>Popup Fix</source>
        <translation>팝업 고정</translation>
    </message>
    <message>
        <source>Popup Close</source>
        <translation>팝업 닫기</translation>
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
        <source>Search 10 seconds ago</source>
        <translation>10초 전부터 검색</translation>
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation>20초 전부터 검색</translation>
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation>30초 전부터 검색</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>The path of the chosen file is too long.</source>
        <translation>선택한 파일의 경로가 너무 깁니다.</translation>
    </message>
    <message>
        <source>Edit Mode</source>
        <translation>편집 모드</translation>
    </message>
    <message>
        <source>Popup Size</source>
        <translation>팝업 크기</translation>
    </message>
    <message>
        <source>jpg (*.jpg);;bmp (*.bmp);;All (*.*)</source>
        <translation>jpg (*.jpg);;bmp (*.bmp);;전체 (*.*)</translation>
    </message>
</context>
<context>
    <name>VMEventTable</name>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>종류</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>모션</translation>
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
        <translation>비디오 손실</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source> %1 Event released in %2 %3 </source>
        <translation> %3 %2의 %1 이벤트가 해제되었습니다 </translation>
    </message>
    <message>
        <source> %1 Event occurred in %2 %3 </source>
        <translation> %3 %2에서 %1 이벤트가 발생했습니다 </translation>
    </message>
</context>
<context>
    <name>VMSystemLogTable</name>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>종류</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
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
        <translation>탭을 삭제합니다.
계속하시겠습니까?</translation>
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
        <translation>폼</translation>
    </message>
</context>
<context>
    <name>WidgetSystemSetupAccount</name>
    <message>
        <source>Form</source>
        <translation>폼</translation>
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
        <translation>폼</translation>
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
        <translation>비프음</translation>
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
        <translation>폼</translation>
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
        <translation>...</translation>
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
    <name>WidgetTabBackup</name>
    <message>
        <source>This model does not support Backupes.</source>
        <translation>이 모델은 백업을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>장치 사용자 권한이 없습니다.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>The backup path is too long.</source>
        <translation>백업 경로가 너무 깁니다.</translation>
    </message>
    <message>
        <source>The backup path is not inside the backup folder.</source>
        <translation>백업 경로가 백업 폴더 안에 있지 않습니다.</translation>
    </message>
    <message>
        <source>The backup folder cannot be created.

%1</source>
        <translation>백업 폴더를 만들 수 없습니다.

%1</translation>
    </message>
    <message>
        <source>The backup player cannot be copied.

%1</source>
        <translation>백업 플레이어를 복사할 수 없습니다.

%1</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : "%2" 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>The connection was lost.</source>
        <translation>연결이 끊어졌습니다.</translation>
    </message>
    <message>
        <source>Backup cancelled

%1</source>
        <translation>백업이 취소되었습니다

%1</translation>
    </message>
    <message>
        <source>Backup interrupted

%1

%2</source>
        <translation>백업이 중단되었습니다

%1

%2</translation>
    </message>
    <message>
        <source>No data. 

</source>
        <translation>데이터가 없습니다. 

</translation>
    </message>
    <message>
        <source>Completed AVI Backup 

%1</source>
        <translation>AVI 백업 완료 

%1</translation>
    </message>
    <message>
        <source>Completed Local Backup 

%1</source>
        <translation>로컬 백업 완료 

%1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>Device Name :</source>
        <translation>장치 이름 :</translation>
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
        <source>Backup Information</source>
        <translation>백업 정보</translation>
    </message>
    <message>
        <source>Select Time</source>
        <translation>시간 선택</translation>
    </message>
    <message>
        <source>Backup Range :</source>
        <translation>백업 범위 :</translation>
    </message>
    <message>
        <source>Select Camera</source>
        <translation>카메라 선택</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>전체 선택</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>Backup Type :</source>
        <translation>백업 형식 :</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>로컬</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>Backup Player :</source>
        <translation>백업 플레이어 :</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>포함</translation>
    </message>
    <message>
        <source>Backup Path :</source>
        <translation>백업 경로 :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>전체 매핑 해제</translation>
    </message>
    <message>
        <source>There is no room left for the backup on the target disk.</source>
        <translation>대상 디스크에 백업할 공간이 남아 있지 않습니다.</translation>
    </message>
    <message>
        <source>The backup file could not be written.</source>
        <translation>백업 파일을 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The backup file could not be created (%1).</source>
        <translation>백업 파일을 만들 수 없습니다 (%1).</translation>
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation>AVI 파일을 닫았습니다.(디스크 공간 부족)</translation>
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation>AVI 파일을 닫았습니다.(이미지 크기 변경)</translation>
    </message>
    <message>
        <source>AVI file was closed.</source>
        <translation>AVI 파일을 닫았습니다.</translation>
    </message>
    <message>
        <source>Select at least one camera to back up.</source>
        <translation>백업할 카메라를 하나 이상 선택하십시오.</translation>
    </message>
    <message>
        <source>The recording ends at %1, before the end of the range (%2).</source>
        <translation>녹화가 범위의 끝(%2)보다 이전인 %1에 끝났습니다.</translation>
    </message>
    <message>
        <source>(TessarPlayer is not installed beside this program)</source>
        <translation>(이 프로그램과 같은 위치에 TessarPlayer가 없습니다)</translation>
    </message>
    <message>
        <source>Not finished, so the player cannot play it:
%1</source>
        <translation>완료되지 않아 플레이어에서 재생할 수 없습니다:
%1</translation>
    </message>
    <message>
        <source>Nothing arrived from the recorder, although its table shows recordings in the range.</source>
        <translation>녹화기에서 아무것도 도착하지 않았지만, 시간표에는 범위 안에 녹화가 있습니다.</translation>
    </message>
    <message>
        <source>Unfinished blocks of an earlier backup were renamed:
%1</source>
        <translation>이전 백업의 완료되지 않은 블록의 이름을 바꾸었습니다:
%1</translation>
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's sound.</source>
        <translation>임시 폴더 %1에 백업 음성을 보관할 공간이 남아 있지 않습니다.</translation>
    </message>
    <message>
        <source>The backup's sound cannot be held in the temporary folder %1: %2</source>
        <translation>백업 음성을 임시 폴더 %1에 보관할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>its file is shorter than what was written into it</source>
        <translation>파일이 기록한 내용보다 짧습니다</translation>
    </message>
    <message>
        <source>The backup's sound held in the temporary folder %1 cannot be read back: %2</source>
        <translation>임시 폴더 %1에 보관한 백업 음성을 다시 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The sound ends at %1, before the end of the range (%2).</source>
        <translation>음성이 범위의 끝(%2)보다 이전인 %1에 끝났습니다.</translation>
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's pictures.</source>
        <translation>임시 폴더 %1에 백업 영상을 보관할 공간이 남아 있지 않습니다.</translation>
    </message>
    <message>
        <source>The backup's pictures cannot be held in the temporary folder %1: %2</source>
        <translation>백업 영상을 임시 폴더 %1에 보관할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The backup's pictures held in the temporary folder %1 cannot be read back: %2</source>
        <translation>임시 폴더 %1에 보관한 백업 영상을 다시 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>its file holds a frame longer than what was written into it</source>
        <translation>파일에 기록한 내용보다 긴 프레임이 있습니다</translation>
    </message>
    <message>
        <source>The backup folder cannot be opened.

%1</source>
        <translation>백업 폴더를 열 수 없습니다.

%1</translation>
    </message>
</context>
<context>
    <name>WidgetTabEmap</name>
    <message>
        <source>Edit Map</source>
        <translation>맵 편집</translation>
    </message>
    <message>
        <source>Exit Edit</source>
        <translation>편집 종료</translation>
    </message>
    <message>
        <source>Change Base Image</source>
        <translation>배경 이미지 변경</translation>
    </message>
    <message>
        <source>Popup Emap</source>
        <translation>E-Map 팝업</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>MapScaleMode</source>
        <translation>맵 배율 모드</translation>
    </message>
    <message>
        <source>MapFitMode</source>
        <translation>맵 맞춤 모드</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>전체 매핑 해제</translation>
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
        <source>E-Map</source>
        <translation>E-Map</translation>
    </message>
</context>
<context>
    <name>WidgetTabLive</name>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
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
        <source>Initialize Tab</source>
        <translation>탭 초기화</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>전체 매핑 해제</translation>
    </message>
</context>
<context>
    <name>WidgetTabSearch</name>
    <message>
        <source>PREVIOUS</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>REWIND</source>
        <translation>역재생</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source> X 128</source>
        <translation> X 128</translation>
    </message>
    <message>
        <source> X 64</source>
        <translation> X 64</translation>
    </message>
    <message>
        <source> X 32</source>
        <translation> X 32</translation>
    </message>
    <message>
        <source> X 16</source>
        <translation> X 16</translation>
    </message>
    <message>
        <source> X 8</source>
        <translation> X 8</translation>
    </message>
    <message>
        <source> X 4</source>
        <translation> X 4</translation>
    </message>
    <message>
        <source> X 2</source>
        <translation> X 2</translation>
    </message>
    <message>
        <source> X 1</source>
        <translation> X 1</translation>
    </message>
    <message>
        <source> X 1/2</source>
        <translation> X 1/2</translation>
    </message>
    <message>
        <source> X 1/4</source>
        <translation> X 1/4</translation>
    </message>
    <message>
        <source> X 1/8</source>
        <translation> X 1/8</translation>
    </message>
    <message>
        <source> X 1/16</source>
        <translation> X 1/16</translation>
    </message>
    <message>
        <source> X 1/32</source>
        <translation> X 1/32</translation>
    </message>
    <message>
        <source> X 1/64</source>
        <translation> X 1/64</translation>
    </message>
    <message>
        <source> X 1/128</source>
        <translation> X 1/128</translation>
    </message>
    <message>
        <source>Audio Control</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>이미지 저장</translation>
    </message>
    <message>
        <source>Page %1~%2</source>
        <translation>%1~%2 페이지</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>%1 페이지</translation>
    </message>
    <message>
        <source>This model does not support searches.</source>
        <translation>이 모델은 검색을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>장치 사용자 권한이 없습니다.</translation>
    </message>
    <message>
        <source>There is no recorded data.</source>
        <translation>녹화 데이터가 없습니다.</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : "%2" 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation>이미지 저장 완료

%1
</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Time( %1 )</source>
        <translation>시간( %1 )</translation>
    </message>
    <message>
        <source>The image name cannot be used.</source>
        <translation>이 이미지 이름은 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The image could not be saved.

%1
</source>
        <translation>이미지를 저장할 수 없습니다.

%1
</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>60m</source>
        <translation>60m</translation>
    </message>
    <message>
        <source>24h</source>
        <translation>24h</translation>
    </message>
    <message>
        <source>Zoom mode x %1</source>
        <translation>줌 모드 x %1</translation>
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
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>Device Setup Manager</source>
        <translation>장치 설정 관리</translation>
    </message>
</context>
</TS>