<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>デバイス管理</translation>
    </message>
</context>
<context>
    <name>DialogDeviceSearch</name>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>찾을 내용 :</source>
        <translation>検索する内容 :</translation>
    </message>
    <message>
        <source>찾을 대상</source>
        <translation>検索対象</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Address(IP/Url)</source>
        <translation>アドレス(IP/URL)</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>デバイスの種類</translation>
    </message>
    <message>
        <source>다음 검색</source>
        <translation>次を検索</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>キャンセル</translation>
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
        <translation>デバイス名</translation>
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
        <translation>パスワード :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DialogScheduleBackup</name>
    <message>
        <source>Schedule Backup</source>
        <translation>スケジュールバックアップ</translation>
    </message>
</context>
<context>
    <name>DialogSystemSetup</name>
    <message>
        <source>Option</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>システム設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>シングルライブ</translation>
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
        <translation>イベントビュー</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DialogUserEdit</name>
    <message>
        <source>User name has been duplicated</source>
        <translation>ユーザー名が重複しています</translation>
    </message>
    <message>
        <source>Please enter your password again.</source>
        <translation>パスワードをもう一度入力してください。</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>ユーザー情報</translation>
    </message>
    <message>
        <source>User ID :</source>
        <translation>ユーザー ID :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>パスワード :</translation>
    </message>
    <message>
        <source>Password Confirm :</source>
        <translation>パスワード確認 :</translation>
    </message>
    <message>
        <source>User Permission</source>
        <translation>ユーザー権限</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Remote Live</source>
        <translation>リモートライブ</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>リモート検索</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>リモートバックアップ</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ 制御</translation>
    </message>
    <message>
        <source>Record Data</source>
        <translation>録画データ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>コントロールパネル</translation>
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
        <translation>バックアップ</translation>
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
        <translation>イベントビュー</translation>
    </message>
    <message>
        <source>Log View</source>
        <translation>ログビュー</translation>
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
        <translation>方向ジョイスティック</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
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
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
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
        <translation>すべて</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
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
        <translation>すべて</translation>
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
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>UnMapping</source>
        <translation>割り当て解除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation>リモート検索</translation>
    </message>
    <message>
        <source>LogView</source>
        <translation>ログビュー</translation>
    </message>
    <message>
        <source>Search Complete</source>
        <translation>検索が完了しました</translation>
    </message>
</context>
<context>
    <name>VMTreeWidgetNew</name>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>UnMapping</source>
        <translation>割り当て解除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>RemoteSearch</source>
        <translation>リモート検索</translation>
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
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Remote Live</source>
        <translation>リモートライブ</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>リモート検索</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>リモートバックアップ</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ 制御</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ユーザー ID</translation>
    </message>
    <message>
        <source>Permission</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>You can not delete the "ADMIN" account.</source>
        <translation>「ADMIN」アカウントは削除できません。</translation>
    </message>
    <message>
        <source>This account will be deleted. Do you want to continue?</source>
        <translation>このアカウントを削除します。続行しますか?</translation>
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
        <translation>基本</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>テキストフォント</translation>
    </message>
    <message>
        <source>Font Size :</source>
        <translation>フォントサイズ :</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Camera Status</source>
        <translation>カメラ状態</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日付/時刻</translation>
    </message>
    <message>
        <source>Date/Time format</source>
        <translation>日付/時刻の形式</translation>
    </message>
    <message>
        <source>Time Format :</source>
        <translation>時刻形式 :</translation>
    </message>
    <message>
        <source>Event View</source>
        <translation>イベントビュー</translation>
    </message>
    <message>
        <source>Duration of the event </source>
        <translation>イベントの継続時間 </translation>
    </message>
    <message>
        <source>(Sec)</source>
        <translation>(秒)</translation>
    </message>
    <message>
        <source>Event Alarm</source>
        <translation>イベントアラーム</translation>
    </message>
    <message>
        <source>Beef</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Popup</source>
        <translation>ポップアップ</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Automatic Connection</source>
        <translation>自動接続</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Screen Change Time </source>
        <translation>画面切替時間 </translation>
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
        <translation>画像</translation>
    </message>
    <message>
        <source>Save Path :</source>
        <translation>保存先 :</translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Type :</source>
        <translation>画像の種類 :</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>AVI Time Limit :</source>
        <translation>AVI 時間制限 :</translation>
    </message>
    <message>
        <source>(Minute)</source>
        <translation>(分)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>WidgetToolbar</name>
    <message>
        <source>Connect All</source>
        <translation>すべて接続</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>すべて切断</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>システム設定</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>デバイス管理</translation>
    </message>
    <message>
        <source>Audio Control</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>画像保存</translation>
    </message>
    <message>
        <source>Save Avi</source>
        <translation>AVI 保存</translation>
    </message>
    <message>
        <source>schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Schedule Backup</source>
        <translation>スケジュールバックアップ</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Remote Search</source>
        <translation>リモート検索</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Remote Setup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>Remote Backup Title</source>
        <translation>リモートバックアップ</translation>
    </message>
    <message>
        <source>Remote Backup</source>
        <translation>リモートバックアップ</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Setup Manager</source>
        <translation>デバイス設定管理</translation>
    </message>
</context>
</TS>