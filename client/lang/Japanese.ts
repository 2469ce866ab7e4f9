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
    <name>DialogAddressBookCreate</name>
    <message>
        <source>Create account</source>
        <translation>アカウント作成</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>ユーザー :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>パスワード :</translation>
    </message>
    <message>
        <source>Password confirm:</source>
        <translation>パスワード確認:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation>項目を入力してください</translation>
    </message>
    <message>
        <source>Different Password</source>
        <translation>パスワードが一致しません</translation>
    </message>
</context>
<context>
    <name>DialogAddressBookLogin</name>
    <message>
        <source>Addressbook Login</source>
        <translation>アドレス帳ログイン</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>ユーザー :</translation>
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
        <source>ID Manager</source>
        <translation>ID 管理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please, Insert Field</source>
        <translation>項目を入力してください</translation>
    </message>
</context>
<context>
    <name>DialogAddressBookManager</name>
    <message>
        <source>No more than 128 groups can be kept.</source>
        <translation>保持できるグループは 128 個までです。</translation>
    </message>
    <message>
        <source>AddressBook Manager</source>
        <translation>アドレス帳管理</translation>
    </message>
    <message>
        <source>Tessar List</source>
        <translation>Tessar リスト</translation>
    </message>
    <message>
        <source>AddressBook List</source>
        <translation>アドレス帳リスト</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No address-book server is set.</source>
        <translation>アドレス帳サーバーが設定されていません。</translation>
    </message>
    <message>
        <source>Account creation is complete.</source>
        <translation>アカウントの作成が完了しました。</translation>
    </message>
    <message>
        <source>Complete account deletion.</source>
        <translation>アカウントの削除が完了しました。</translation>
    </message>
    <message>
        <source>Uploaded Address Book</source>
        <translation>アドレス帳をアップロードしました</translation>
    </message>
    <message>
        <source>These devices do not fit the lists and were left out: %1</source>
        <translation>次のデバイスはリストに収まらないため除外されました: %1</translation>
    </message>
    <message>
        <source>Device passwords are sent to the address-book server unencrypted. Upload anyway?</source>
        <translation>デバイスのパスワードは暗号化されずにアドレス帳サーバーへ送信されます。それでもアップロードしますか?</translation>
    </message>
    <message>
        <source>These devices do not fit the address book and are left out: %1</source>
        <translation>次のデバイスはアドレス帳に収まらないため除外されます: %1</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the Tessar?</source>
        <translation>変更内容を Tessar に保存しますか?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the Address Book?</source>
        <translation>変更内容をアドレス帳に保存しますか?</translation>
    </message>
</context>
<context>
    <name>DialogDeviceEdit</name>
    <message>
        <source>Device Edit</source>
        <translation>デバイス編集</translation>
    </message>
    <message>
        <source>Device Add</source>
        <translation>デバイス追加</translation>
    </message>
    <message>
        <source>Event Port</source>
        <translation>イベントポート</translation>
    </message>
    <message>
        <source>Web Port</source>
        <translation>Web ポート</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>必要な情報を入力してください</translation>
    </message>
    <message>
        <source>Device name has been duplicated.</source>
        <translation>デバイス名が重複しています。</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>デバイス情報</translation>
    </message>
    <message>
        <source>Group name :</source>
        <translation>グループ名 :</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Device Type :</source>
        <translation>デバイスの種類 :</translation>
    </message>
    <message>
        <source>Device name :</source>
        <translation>デバイス名 :</translation>
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation>アドレス(IP/URL) :</translation>
    </message>
    <message>
        <source>Live Port :</source>
        <translation>ライブポート :</translation>
    </message>
    <message>
        <source>Web Port :</source>
        <translation>Web ポート :</translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>ストリーム情報</translation>
    </message>
    <message>
        <source>DualStream :</source>
        <translation>デュアルストリーム :</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>メイン</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Enable Channels :</source>
        <translation>有効チャンネル :</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Device account</source>
        <translation>デバイスアカウント</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>パスワード :</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Event view :</source>
        <translation>イベントビュー :</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DialogDeviceManager</name>
    <message>
        <source>Move Group</source>
        <translation>グループ移動</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>グループ名</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ユーザー ID</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>グループ追加</translation>
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation>グループ名が重複しています</translation>
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation>グループの最大数を超えました。</translation>
    </message>
    <message>
        <source>Group Edit</source>
        <translation>グループ編集</translation>
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation>グループの情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation>デバイス名が重複しています</translation>
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation>デバイスの最大数を超えました。</translation>
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation>デバイスの情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>デバイス管理</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>アドレス帳</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>必要な情報を入力してください</translation>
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
    <name>DialogEmapEdit</name>
    <message>
        <source>Icon Setup</source>
        <translation>アイコン設定</translation>
    </message>
    <message>
        <source>Text Setup</source>
        <translation>テキスト設定</translation>
    </message>
    <message>
        <source>Text Size :</source>
        <translation>文字サイズ :</translation>
    </message>
    <message>
        <source>Text Font :</source>
        <translation>文字フォント :</translation>
    </message>
    <message>
        <source>Text Type :</source>
        <translation>文字スタイル :</translation>
    </message>
    <message>
        <source>Text Color :</source>
        <translation>文字色 :</translation>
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
        <translation>標準</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>太字斜体</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditAlarm</name>
    <message>
        <source>%1 Alarm Icon Edit Mode</source>
        <translation>%1 アラームアイコン編集モード</translation>
    </message>
    <message>
        <source>Alarm Information</source>
        <translation>アラーム情報</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>アイコン画像 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>アイコンサイズ :</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditCamera</name>
    <message>
        <source>%1 Camera Icon Edit Mode</source>
        <translation>%1 カメラアイコン編集モード</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>カメラ情報</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>アイコン画像 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>アイコンサイズ :</translation>
    </message>
    <message>
        <source>Icon Direction :</source>
        <translation>アイコンの向き :</translation>
    </message>
    <message>
        <source>Event Popup Setup</source>
        <translation>イベントポップアップ設定</translation>
    </message>
    <message>
        <source>Popup Event</source>
        <translation>イベントをポップアップ</translation>
    </message>
    <message>
        <source>Popup Setup</source>
        <translation>ポップアップ設定</translation>
    </message>
    <message>
        <source>Popup Size :</source>
        <translation>ポップアップサイズ :</translation>
    </message>
    <message>
        <source>(→) East</source>
        <translation>(→) 東</translation>
    </message>
    <message>
        <source>(↘) South East</source>
        <translation>(↘) 南東</translation>
    </message>
    <message>
        <source>(↓) South</source>
        <translation>(↓) 南</translation>
    </message>
    <message>
        <source>(↙) South West</source>
        <translation>(↙) 南西</translation>
    </message>
    <message>
        <source>(←) West</source>
        <translation>(←) 西</translation>
    </message>
    <message>
        <source>(↖) North West</source>
        <translation>(↖) 北西</translation>
    </message>
    <message>
        <source>(↑) North</source>
        <translation>(↑) 北</translation>
    </message>
    <message>
        <source>(↗) North East</source>
        <translation>(↗) 北東</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
</context>
<context>
    <name>DialogEmapEditSensor</name>
    <message>
        <source>%1 Sensor Icon Edit Mode</source>
        <translation>%1 センサーアイコン編集モード</translation>
    </message>
    <message>
        <source>Sensor Imformation</source>
        <translation>センサー情報</translation>
    </message>
    <message>
        <source>Icon Image :</source>
        <translation>アイコン画像 :</translation>
    </message>
    <message>
        <source>Icon Size :</source>
        <translation>アイコンサイズ :</translation>
    </message>
</context>
<context>
    <name>DialogErrorMessage</name>
    <message>
        <source>Error Message</source>
        <translation>エラーメッセージ</translation>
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
    <name>DialogGroupEdit</name>
    <message>
        <source>Group Information</source>
        <translation>グループ情報</translation>
    </message>
    <message>
        <source>Group name :</source>
        <translation>グループ名 :</translation>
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
    <name>DialogLogView</name>
    <message>
        <source>Log View</source>
        <translation>ログビュー</translation>
    </message>
    <message>
        <source>Device name :</source>
        <translation>デバイス名 :</translation>
    </message>
    <message>
        <source>Address(IP/Url) :</source>
        <translation>アドレス(IP/URL) :</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>검색 설정</source>
        <translation>検索設定</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイル保存</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation>このモデルはログビューに対応していません。</translation>
    </message>
    <message>
        <source>No data. 

</source>
        <translation>データがありません。 

</translation>
    </message>
    <message>
        <source>No Data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>Text File(*.txt);;All(*.*)</source>
        <translation>テキストファイル(*.txt);;すべて(*.*)</translation>
    </message>
    <message>
        <source>The log could not be saved.

%1
</source>
        <translation>ログを保存できませんでした。

%1
</translation>
    </message>
    <message>
        <source>Completed save log

%1
</source>
        <translation>ログの保存が完了しました

%1
</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>DialogLogin</name>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>User :</source>
        <translation>ユーザー :</translation>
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
        <translation>認証に失敗しました</translation>
    </message>
</context>
<context>
    <name>DialogMessageBox</name>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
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
    <name>DialogMoveGroup</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>グループ名</translation>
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
    <message>
        <source>Backup name</source>
        <translation>バックアップ名</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Period of backup</source>
        <translation>バックアップ周期</translation>
    </message>
    <message>
        <source>Shedule Time</source>
        <translation>スケジュール時刻</translation>
    </message>
    <message>
        <source>Backup Start</source>
        <translation>バックアップ開始</translation>
    </message>
    <message>
        <source>Period of data</source>
        <translation>データ期間</translation>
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
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DialogSelectBackupTime</name>
    <message>
        <source>Select Date/Time</source>
        <translation>日付/時刻の選択</translation>
    </message>
    <message>
        <source>Start Time :</source>
        <translation>開始時刻 :</translation>
    </message>
    <message>
        <source>End Time :</source>
        <translation>終了時刻 :</translation>
    </message>
    <message>
        <source>Clear Range</source>
        <translation>範囲をクリア</translation>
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
    <name>DialogSelectDate</name>
    <message>
        <source>Select Date</source>
        <translation>日付の選択</translation>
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
        <translation>タブの追加</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>名前 :</translation>
    </message>
    <message>
        <source>Slngle Live</source>
        <translation>シングルライブ</translation>
    </message>
    <message>
        <source>Multi Live</source>
        <translation>マルチライブ</translation>
    </message>
    <message>
        <source>E-Map</source>
        <translation>E-Map</translation>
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
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>名前 :</translation>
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
    <name>DialogTutorial</name>
    <message>
        <source>Tutorial</source>
        <translation>チュートリアル</translation>
    </message>
    <message>
        <source>When you double-click after you register the device, it attempts to connect.
After becoming the connection
drop and drag the device name or the camera name
anywhere in the live screen it looks like the video comes out.</source>
        <translation>デバイスを登録した後、ダブルクリックすると接続を試みます。
接続されたら、デバイス名またはカメラ名をドラッグして
ライブ画面の任意の位置にドロップすると映像が表示されます。</translation>
    </message>
    <message>
        <source>Do not display again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>もう一度再生</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>クリック</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>ドラッグ</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>ドロップ</translation>
    </message>
</context>
<context>
    <name>DialogUpgrade</name>
    <message>
        <source>Upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>파일 열기</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>펌웨어 정보</source>
        <translation>ファームウェア情報</translation>
    </message>
    <message>
        <source>Device Type :</source>
        <translation>デバイスの種類 :</translation>
    </message>
    <message>
        <source>Channel Count :</source>
        <translation>チャンネル数 :</translation>
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation>ファームウェアバージョン :</translation>
    </message>
    <message>
        <source>버젼 체크</source>
        <translation>バージョン確認</translation>
    </message>
    <message>
        <source>업그레이드 시작</source>
        <translation>アップグレード開始</translation>
    </message>
    <message>
        <source>업그레이드 종료</source>
        <translation>アップグレード終了</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>デバイスの種類</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>S/W バージョン</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>This firmware is not supported.</source>
        <translation>このファームウェアはサポートされていません。</translation>
    </message>
    <message>
        <source>Do you want to proceed it surely</source>
        <translation>本当に実行しますか?</translation>
    </message>
    <message>
        <source>A recorder is writing the firmware to its memory. Ending the upgrade now can leave it unable to start. Do you want to end the upgrade?</source>
        <translation>レコーダーがファームウェアをメモリに書き込んでいます。今アップグレードを終了すると、レコーダーが起動できなくなる可能性があります。アップグレードを終了しますか?</translation>
    </message>
    <message>
        <source>The upgrade is still running. Do you want to end it?</source>
        <translation>アップグレードは実行中です。終了しますか?</translation>
    </message>
    <message>
        <source>Version Check</source>
        <translation>バージョン確認</translation>
    </message>
    <message>
        <source>Version Check Success</source>
        <translation>バージョン確認成功</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Transferring files</source>
        <translation>ファイル転送中</translation>
    </message>
    <message>
        <source>Writing to memory</source>
        <translation>メモリ書き込み中</translation>
    </message>
    <message>
        <source>Upgrade success</source>
        <translation>アップグレード成功</translation>
    </message>
    <message>
        <source>Restarted</source>
        <translation>再起動しました</translation>
    </message>
    <message>
        <source>Write Error</source>
        <translation>書き込みエラー</translation>
    </message>
    <message>
        <source>No Ready Error</source>
        <translation>準備未完了エラー</translation>
    </message>
    <message>
        <source>Different Size Error</source>
        <translation>サイズ不一致エラー</translation>
    </message>
    <message>
        <source>CRC Check Error</source>
        <translation>CRC チェックエラー</translation>
    </message>
    <message>
        <source>Already upgrade Error</source>
        <translation>アップグレード済みエラー</translation>
    </message>
    <message>
        <source>Different channels Error</source>
        <translation>チャンネル数不一致エラー</translation>
    </message>
    <message>
        <source>Different file Error</source>
        <translation>ファイル不一致エラー</translation>
    </message>
    <message>
        <source>Can not connect</source>
        <translation>接続できません</translation>
    </message>
    <message>
        <source>Upgrade File(*.bin);;Upgrade File(*.kvf);;All(*.*)</source>
        <translation>アップグレードファイル(*.bin);;アップグレードファイル(*.kvf);;すべて(*.*)</translation>
    </message>
    <message>
        <source>File too large Error</source>
        <translation>ファイルサイズ超過エラー</translation>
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
    <message>
        <source>The user name is too long.</source>
        <translation>ユーザー名が長すぎます。</translation>
    </message>
    <message>
        <source>The password is too long.</source>
        <translation>パスワードが長すぎます。</translation>
    </message>
</context>
<context>
    <name>DialogWait</name>
    <message>
        <source>Wait </source>
        <translation>お待ちください </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Failed to make application folder</source>
        <translation>アプリケーションフォルダーを作成できませんでした</translation>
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
        <translation>ユーザー ( %1 ) がログインしました</translation>
    </message>
    <message>
        <source>The maximum number of groups has been exceeded.</source>
        <translation>グループの最大数を超えました。</translation>
    </message>
    <message>
        <source>The maximum number of devices has been exceeded.</source>
        <translation>デバイスの最大数を超えました。</translation>
    </message>
    <message>
        <source>The maximum number of tabs has been exceeded.</source>
        <translation>タブの最大数を超えました。</translation>
    </message>
    <message>
        <source>It will be changed to list file of the device with which it is compatible. 
Do you want to continue?</source>
        <translation>デバイスリストファイルを互換性のある形式に変換します。 
続行しますか?</translation>
    </message>
    <message>
        <source>The device list file is not supported.
The program will be terminated.</source>
        <translation>このデバイスリストファイルはサポートされていません。
プログラムを終了します。</translation>
    </message>
    <message>
        <source>It will be changed to system setup info file with which it is compatible. 
Do you want to continue?</source>
        <translation>システム設定情報ファイルを互換性のある形式に変換します。 
続行しますか?</translation>
    </message>
    <message>
        <source>The system setup info file is not supported.
The program will be terminated.</source>
        <translation>このシステム設定情報ファイルはサポートされていません。
プログラムを終了します。</translation>
    </message>
    <message>
        <source>It will be changed to Tab info file with which it is compatible. 
Do you want to continue?</source>
        <translation>タブ情報ファイルを互換性のある形式に変換します。 
続行しますか?</translation>
    </message>
    <message>
        <source>The Tab Info file is not supported.
The program will be terminated.</source>
        <translation>このタブ情報ファイルはサポートされていません。
プログラムを終了します。</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>E-Map can be created only one.</source>
        <translation>E-Map は 1 つしか作成できません。</translation>
    </message>
    <message>
        <source>Single view can be created only one.</source>
        <translation>シングルビューは 1 つしか作成できません。</translation>
    </message>
    <message>
        <source>Event view can be created only one.</source>
        <translation>イベントビューは 1 つしか作成できません。</translation>
    </message>
    <message>
        <source>Only connect devices that are mapped to the tab.</source>
        <translation>タブに割り当てられたデバイスのみ接続します。</translation>
    </message>
    <message>
        <source>Do not display again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>%1 : disconnected</source>
        <translation>%1 : 切断されました</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : 「%2」エラーが発生しました。</translation>
    </message>
    <message>
        <source>The address book does not have those long-term storage of address data.
Please note that there is a thing you want to delete in the maintenance or the like.
In addition, because we will not assume any responsibility relates to data that was lost when the
Please use only acknowledge serving the user like.</source>
        <translation>アドレス帳サーバーはアドレスデータを長期間保存するものではありません。
メンテナンスなどにより削除される場合がありますのでご注意ください。
また、データが失われた場合も一切の責任を負いかねますので、
あらかじめご了承のうえご利用ください。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Device name is duplicated</source>
        <translation>デバイス名が重複しています</translation>
    </message>
    <message>
        <source>Information of the connected device will be edited. Do you want to continue?</source>
        <translation>接続中のデバイスの情報を変更します。続行しますか?</translation>
    </message>
    <message>
        <source>Information of the Device will be deleted. Do you want to continue?</source>
        <translation>デバイスの情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>グループ追加</translation>
    </message>
    <message>
        <source>Group name is duplicated</source>
        <translation>グループ名が重複しています</translation>
    </message>
    <message>
        <source>Group Edit</source>
        <translation>グループ編集</translation>
    </message>
    <message>
        <source>Information of the Group will be deleted. Do you want to continue?</source>
        <translation>グループの情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>%1 : connected</source>
        <translation>%1 : 接続されました</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>このデバイスのユーザー権限がありません。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Failed to save image

%1
</source>
        <translation>画像を保存できませんでした

%1
</translation>
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation>画像の保存が完了しました

%1
</translation>
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation>AVI ファイルを閉じました。(ディスク容量不足)</translation>
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation>AVI ファイルを閉じました。(画像サイズ変更)</translation>
    </message>
    <message>
        <source>The setup program %1 could not be started.</source>
        <translation>設定プログラム %1 を起動できませんでした。</translation>
    </message>
    <message>
        <source>RemoteSetup</source>
        <translation>リモート設定</translation>
    </message>
    <message>
        <source>The setup program %1 is not installed.</source>
        <translation>設定プログラム %1 がインストールされていません。</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Log View</source>
        <translation>ログビュー</translation>
    </message>
    <message>
        <source>It has exceeded the number of mapping equipment.</source>
        <translation>割り当て可能なデバイス数を超えました。</translation>
    </message>
    <message>
        <source>Mapping information of the device will be deleted. Do you want to continue?</source>
        <translation>デバイスの割り当て情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>Mapping information of the group will be deleted. Do you want to continue?</source>
        <translation>グループの割り当て情報を削除します。続行しますか?</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>システム設定</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>reloadstylesheet</source>
        <translation>スタイルシートの再読み込み</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>画面に合わせる</translation>
    </message>
    <message>
        <source>Fit to video</source>
        <translation>映像に合わせる</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>デバイス管理</translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation>ログビューア</translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation>メインツールバー</translation>
    </message>
    <message>
        <source>Remote Toolbar</source>
        <translation>リモートツールバー</translation>
    </message>
    <message>
        <source>Function Toolbar</source>
        <translation>機能ツールバー</translation>
    </message>
    <message>
        <source>Event View Panel</source>
        <translation>イベントビューパネル</translation>
    </message>
    <message>
        <source>Layout 1X1</source>
        <translation>レイアウト 1X1</translation>
    </message>
    <message>
        <source>Layout 2X2</source>
        <translation>レイアウト 2X2</translation>
    </message>
    <message>
        <source>Layout 3X3</source>
        <translation>レイアウト 3X3</translation>
    </message>
    <message>
        <source>Layout 4X4</source>
        <translation>レイアウト 4X4</translation>
    </message>
    <message>
        <source>Layout 5X5</source>
        <translation>レイアウト 5X5</translation>
    </message>
    <message>
        <source>Layout 6X6</source>
        <translation>レイアウト 6X6</translation>
    </message>
    <message>
        <source>Layout 8X8</source>
        <translation>レイアウト 8X8</translation>
    </message>
    <message>
        <source>Log View Panel</source>
        <translation>ログビューパネル</translation>
    </message>
    <message>
        <source>Unmap Camera</source>
        <translation>カメラの割り当て解除</translation>
    </message>
    <message>
        <source>Freeze Screen</source>
        <translation>画面フリーズ</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>画像保存</translation>
    </message>
    <message>
        <source>Save AVI</source>
        <translation>AVI 保存</translation>
    </message>
    <message>
        <source>Save Image As...</source>
        <translation>名前を付けて画像保存...</translation>
    </message>
    <message>
        <source>Save AVI As...</source>
        <translation>名前を付けて AVI 保存...</translation>
    </message>
    <message>
        <source>Save Image </source>
        <translation>画像保存 </translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>Upgrade...</source>
        <translation>アップグレード...</translation>
    </message>
    <message>
        <source>Zoom mode x 1</source>
        <translation>ズームモード x 1</translation>
    </message>
    <message>
        <source>Zoom mode x 2</source>
        <translation>ズームモード x 2</translation>
    </message>
    <message>
        <source>Zoom mode x 3</source>
        <translation>ズームモード x 3</translation>
    </message>
    <message>
        <source>Zoom mode x 4</source>
        <translation>ズームモード x 4</translation>
    </message>
    <message>
        <source>ScreenPTZ</source>
        <translation>画面 PTZ</translation>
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
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Search 10 seconds ago</source>
        <translation>10 秒前から検索</translation>
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation>20 秒前から検索</translation>
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation>30 秒前から検索</translation>
    </message>
    <message>
        <source>Tessar</source>
        <translation>Tessar</translation>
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
        <translation>デバイスリスト</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ Speed</source>
        <translation>PTZ 速度</translation>
    </message>
    <message>
        <source>Focus near</source>
        <translation>フォーカス近</translation>
    </message>
    <message>
        <source>Focus far</source>
        <translation>フォーカス遠</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>ズームアウト</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>ズームイン</translation>
    </message>
    <message>
        <source>Iris close</source>
        <translation>アイリス閉</translation>
    </message>
    <message>
        <source>Iris open</source>
        <translation>アイリス開</translation>
    </message>
    <message>
        <source>Preset move</source>
        <translation>プリセット移動</translation>
    </message>
    <message>
        <source>Preset set</source>
        <translation>プリセット設定</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>ネットワーク状態</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>パネル</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>The sound output could not be started, so live audio was stopped.</source>
        <translation>サウンド出力を開始できなかったため、ライブ音声を停止しました。</translation>
    </message>
    <message>
        <source>The microphone could not be opened, so two-way audio was closed.</source>
        <translation>マイクを開けなかったため、双方向音声を閉じました。</translation>
    </message>
    <message>
        <source>AVI file was closed.(Write error)</source>
        <translation>AVI ファイルを閉じました。(書き込みエラー)</translation>
    </message>
    <message>
        <source>Failed to save AVI

%1
</source>
        <translation>AVI を保存できませんでした

%1
</translation>
    </message>
    <message>
        <source>Please enter the required information</source>
        <translation>必要な情報を入力してください</translation>
    </message>
    <message>
        <source>While the device list cannot be read, the tab file is not saved,
so that its cameras come back with the repaired list.
Changes to the tabs in this session are not kept.</source>
        <translation>デバイスリストを読み込めない間は、タブファイルを保存しません。
修復後のリストでカメラが元に戻るようにするためです。
このセッションでのタブの変更は保存されません。</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>アイリス</translation>
    </message>
</context>
<context>
    <name>MainWindowRight</name>
    <message>
        <source>maindowRight</source>
        <translation>メインウィンドウ(右)</translation>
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
    <name>QCalendar</name>
    <message>
        <source>Next Month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>前の月</translation>
    </message>
</context>
<context>
    <name>QClientSocket</name>
    <message>
        <source>A frame of the backup could not be kept, so the backup is not complete.</source>
        <translation>バックアップのフレームを保存できなかったため、バックアップは完了していません。</translation>
    </message>
</context>
<context>
    <name>QClientSocketAddressBook</name>
    <message>
        <source>No account exists.</source>
        <translation>アカウントが存在しません。</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>Not logged in.</source>
        <translation>ログインしていません。</translation>
    </message>
    <message>
        <source>Account already exists.</source>
        <translation>アカウントは既に存在します。</translation>
    </message>
    <message>
        <source>Account creation failed.</source>
        <translation>アカウントの作成に失敗しました。</translation>
    </message>
    <message>
        <source>Delete account failed.</source>
        <translation>アカウントの削除に失敗しました。</translation>
    </message>
    <message>
        <source>Upload address book failed.</source>
        <translation>アドレス帳のアップロードに失敗しました。</translation>
    </message>
    <message>
        <source>Add to Address Book fails.</source>
        <translation>アドレス帳への追加に失敗しました。</translation>
    </message>
    <message>
        <source>Deleting an address book failed.</source>
        <translation>アドレス帳の削除に失敗しました。</translation>
    </message>
    <message>
        <source>Logged in already.</source>
        <translation>既にログインしています。</translation>
    </message>
    <message>
        <source>Address Book Download failed.</source>
        <translation>アドレス帳のダウンロードに失敗しました。</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
</context>
<context>
    <name>QClientSocketBrenik</name>
    <message>
        <source>failed login</source>
        <translation>ログインに失敗しました</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>双方向音声は使用できません。</translation>
    </message>
    <message>
        <source>Device is Busy</source>
        <translation>デバイスはビジー状態です</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>このデバイスのユーザー権限がありません。</translation>
    </message>
    <message>
        <source>The device did not send the recorded data.</source>
        <translation>デバイスから録画データが送られてきませんでした。</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
</context>
<context>
    <name>QClientSocketFocus</name>
    <message>
        <source>System Start</source>
        <translation>システム起動</translation>
    </message>
    <message>
        <source>System Start(watchdog reboot)</source>
        <translation>システム起動(ウォッチドッグ再起動)</translation>
    </message>
    <message>
        <source>System Start(watchdog reset)</source>
        <translation>システム起動(ウォッチドッグリセット)</translation>
    </message>
    <message>
        <source>System shutdown</source>
        <translation>システムシャットダウン</translation>
    </message>
    <message>
        <source>System reboot</source>
        <translation>システム再起動</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation>ユーザーログイン</translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation>ユーザーログアウト</translation>
    </message>
    <message>
        <source>Start emergency recording</source>
        <translation>緊急録画開始</translation>
    </message>
    <message>
        <source>End emergency recording</source>
        <translation>緊急録画終了</translation>
    </message>
    <message>
        <source>System time changed</source>
        <translation>システム時刻変更</translation>
    </message>
    <message>
        <source>Import setup configuration</source>
        <translation>設定のインポート</translation>
    </message>
    <message>
        <source>Export setup configuration</source>
        <translation>設定のエクスポート</translation>
    </message>
    <message>
        <source>HDD S.M.A.R.T warning</source>
        <translation>HDD S.M.A.R.T 警告</translation>
    </message>
    <message>
        <source>Factory default</source>
        <translation>工場出荷時設定に初期化</translation>
    </message>
    <message>
        <source>Startup wizard</source>
        <translation>スタートアップウィザード</translation>
    </message>
    <message>
        <source>Start system setup</source>
        <translation>システム設定開始</translation>
    </message>
    <message>
        <source>End system setup</source>
        <translation>システム設定終了</translation>
    </message>
    <message>
        <source>System info changed</source>
        <translation>システム情報変更</translation>
    </message>
    <message>
        <source>Display configuration changed</source>
        <translation>表示設定変更</translation>
    </message>
    <message>
        <source>User info changed</source>
        <translation>ユーザー情報変更</translation>
    </message>
    <message>
        <source>Camera configuration changed</source>
        <translation>カメラ設定変更</translation>
    </message>
    <message>
        <source>Audio configuration changed</source>
        <translation>オーディオ設定変更</translation>
    </message>
    <message>
        <source>Sensor configuration changed</source>
        <translation>センサー設定変更</translation>
    </message>
    <message>
        <source>Camera alarm configuration changed</source>
        <translation>カメラアラーム設定変更</translation>
    </message>
    <message>
        <source>Extra alarm configuration changed</source>
        <translation>追加アラーム設定変更</translation>
    </message>
    <message>
        <source>PTZ configuration changed</source>
        <translation>PTZ 設定変更</translation>
    </message>
    <message>
        <source>Recording option changed</source>
        <translation>録画オプション変更</translation>
    </message>
    <message>
        <source>Recording schedule changed</source>
        <translation>録画スケジュール変更</translation>
    </message>
    <message>
        <source>Auto delete option changed</source>
        <translation>自動削除オプション変更</translation>
    </message>
    <message>
        <source>Network configuration chagned</source>
        <translation>ネットワーク設定変更</translation>
    </message>
    <message>
        <source>DDNS configuration changed</source>
        <translation>DDNS 設定変更</translation>
    </message>
    <message>
        <source>Notification configuration changed</source>
        <translation>通知設定変更</translation>
    </message>
    <message>
        <source>POS configuration changed</source>
        <translation>POS 設定変更</translation>
    </message>
    <message>
        <source>Quick setup configuration changed</source>
        <translation>クイック設定変更</translation>
    </message>
    <message>
        <source>Keyboard configuration changed</source>
        <translation>キーボード設定変更</translation>
    </message>
    <message>
        <source>Mobile push configuration changed</source>
        <translation>モバイルプッシュ設定変更</translation>
    </message>
    <message>
        <source>P2P Cloud configuration changed</source>
        <translation>P2P クラウド設定変更</translation>
    </message>
    <message>
        <source>Product Registration</source>
        <translation>製品登録</translation>
    </message>
    <message>
        <source>Emergency bell alarm configuration changed</source>
        <translation>非常ベルアラーム設定変更</translation>
    </message>
    <message>
        <source>Net: System time changed</source>
        <translation>ネットワーク: システム時刻変更</translation>
    </message>
    <message>
        <source>Net: System reboot</source>
        <translation>ネットワーク: システム再起動</translation>
    </message>
    <message>
        <source>Net: Factory default</source>
        <translation>ネットワーク: 工場出荷時設定に初期化</translation>
    </message>
    <message>
        <source>Net: System info changed</source>
        <translation>ネットワーク: システム情報変更</translation>
    </message>
    <message>
        <source>Net: User info changed</source>
        <translation>ネットワーク: ユーザー情報変更</translation>
    </message>
    <message>
        <source>Net: Camera configuration changed</source>
        <translation>ネットワーク: カメラ設定変更</translation>
    </message>
    <message>
        <source>Net: Audio configuration change</source>
        <translation>ネットワーク: オーディオ設定変更</translation>
    </message>
    <message>
        <source>Net: Sensor configuration changed</source>
        <translation>ネットワーク: センサー設定変更</translation>
    </message>
    <message>
        <source>Net: Camera alarm configuration changed</source>
        <translation>ネットワーク: カメラアラーム設定変更</translation>
    </message>
    <message>
        <source>Net: Extra alarm configuration changed</source>
        <translation>ネットワーク: 追加アラーム設定変更</translation>
    </message>
    <message>
        <source>Net: PTZ configuration changed</source>
        <translation>ネットワーク: PTZ 設定変更</translation>
    </message>
    <message>
        <source>Net: Recording option changed</source>
        <translation>ネットワーク: 録画オプション変更</translation>
    </message>
    <message>
        <source>Net: Recording schedule changed</source>
        <translation>ネットワーク: 録画スケジュール変更</translation>
    </message>
    <message>
        <source>Net: Auto delete option changed</source>
        <translation>ネットワーク: 自動削除オプション変更</translation>
    </message>
    <message>
        <source>Net: Network configuration chagned</source>
        <translation>ネットワーク: ネットワーク設定変更</translation>
    </message>
    <message>
        <source>Net: DDNS configuration changed</source>
        <translation>ネットワーク: DDNS 設定変更</translation>
    </message>
    <message>
        <source>Net: Notification configuration changed</source>
        <translation>ネットワーク: 通知設定変更</translation>
    </message>
    <message>
        <source>Net: POS configuration changed</source>
        <translation>ネットワーク: POS 設定変更</translation>
    </message>
    <message>
        <source>Net: Quick setup configuration change</source>
        <translation>ネットワーク: クイック設定変更</translation>
    </message>
    <message>
        <source>Can not support protocal</source>
        <translation>サポートされていないプロトコルです</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
    <message>
        <source>failed login</source>
        <translation>ログインに失敗しました</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>双方向音声は使用できません。</translation>
    </message>
    <message>
        <source>This model does not support logView.</source>
        <translation>このモデルはログビューに対応していません。</translation>
    </message>
</context>
<context>
    <name>QClientSocketPellam</name>
    <message>
        <source>failed login</source>
        <translation>ログインに失敗しました</translation>
    </message>
    <message>
        <source>Unknown User</source>
        <translation>不明なユーザー</translation>
    </message>
    <message>
        <source>Password miss</source>
        <translation>パスワードが違います</translation>
    </message>
    <message>
        <source>Bad record list</source>
        <translation>録画リストが不正です</translation>
    </message>
    <message>
        <source>Backup incomplete</source>
        <translation>バックアップ未完了</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
</context>
<context>
    <name>QClientSocketVelmar</name>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
    <message>
        <source>Client limit</source>
        <translation>接続クライアント数の上限を超えました</translation>
    </message>
    <message>
        <source>Unknown User</source>
        <translation>不明なユーザー</translation>
    </message>
    <message>
        <source>Password miss</source>
        <translation>パスワードが違います</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>The two-way audio is not available.</source>
        <translation>双方向音声は使用できません。</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>ビデオロス</translation>
    </message>
    <message>
        <source>Video Loss recover</source>
        <translation>ビデオロス復旧</translation>
    </message>
    <message>
        <source>Power on</source>
        <translation>電源オン</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Setup open</source>
        <translation>設定開始</translation>
    </message>
    <message>
        <source>Setup close</source>
        <translation>設定終了</translation>
    </message>
    <message>
        <source>Backup start</source>
        <translation>バックアップ開始</translation>
    </message>
    <message>
        <source>Backup end</source>
        <translation>バックアップ終了</translation>
    </message>
    <message>
        <source>Error HDD</source>
        <translation>HDD エラー</translation>
    </message>
    <message>
        <source>HDD full</source>
        <translation>HDD 容量不足</translation>
    </message>
    <message>
        <source>HDD format</source>
        <translation>HDD フォーマット</translation>
    </message>
    <message>
        <source>HDD recover</source>
        <translation>HDD 復旧</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>ファームウェアアップグレード</translation>
    </message>
    <message>
        <source>Error RTC</source>
        <translation>RTC エラー</translation>
    </message>
    <message>
        <source>Network Login</source>
        <translation>ネットワークログイン</translation>
    </message>
    <message>
        <source>Network Disconnect</source>
        <translation>ネットワーク切断</translation>
    </message>
    <message>
        <source>Network Setup Change</source>
        <translation>ネットワーク設定変更</translation>
    </message>
    <message>
        <source>Emergency start</source>
        <translation>緊急録画開始</translation>
    </message>
    <message>
        <source>Emergency end</source>
        <translation>緊急録画終了</translation>
    </message>
    <message>
        <source>Setup change record info</source>
        <translation>設定変更: 録画情報</translation>
    </message>
    <message>
        <source>Setup change motion info</source>
        <translation>設定変更: モーション情報</translation>
    </message>
    <message>
        <source>Setup change user info</source>
        <translation>設定変更: ユーザー情報</translation>
    </message>
    <message>
        <source>Setup change schedule info</source>
        <translation>設定変更: スケジュール情報</translation>
    </message>
    <message>
        <source>Setup change HDD info</source>
        <translation>設定変更: HDD 情報</translation>
    </message>
    <message>
        <source>Setup changed</source>
        <translation>設定変更</translation>
    </message>
    <message>
        <source>System reboot</source>
        <translation>システム再起動</translation>
    </message>
    <message>
        <source>Change time</source>
        <translation>時刻変更</translation>
    </message>
    <message>
        <source>Initionalize</source>
        <translation>初期化</translation>
    </message>
    <message>
        <source>Change PTZ info</source>
        <translation>PTZ 情報変更</translation>
    </message>
    <message>
        <source>Change network info</source>
        <translation>ネットワーク情報変更</translation>
    </message>
    <message>
        <source>Change sequence info</source>
        <translation>シーケンス情報変更</translation>
    </message>
    <message>
        <source>Change spot info</source>
        <translation>スポット情報変更</translation>
    </message>
    <message>
        <source>Load from USB</source>
        <translation>USB から読み込み</translation>
    </message>
    <message>
        <source>Save to USB</source>
        <translation>USB に保存</translation>
    </message>
    <message>
        <source>Change network stream info</source>
        <translation>ネットワークストリーム情報変更</translation>
    </message>
    <message>
        <source>Change resolution</source>
        <translation>解像度変更</translation>
    </message>
    <message>
        <source>Change Email Info</source>
        <translation>メール情報変更</translation>
    </message>
</context>
<context>
    <name>QClientSocketVision</name>
    <message>
        <source>failed login</source>
        <translation>ログインに失敗しました</translation>
    </message>
    <message>
        <source>Invalid data from the device</source>
        <translation>デバイスから無効なデータを受信しました</translation>
    </message>
</context>
<context>
    <name>QDrawScreen</name>
    <message>
        <source>Video loss</source>
        <translation>ビデオロス</translation>
    </message>
    <message>
        <source>Zoom X%1</source>
        <translation>ズーム X%1</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>フリーズ</translation>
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
    <name>VMEMapNormal</name>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Popup Fix</source>
        <translation>ポップアップ固定</translation>
    </message>
    <message>
        <source>Popup Close</source>
        <translation>ポップアップを閉じる</translation>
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
        <source>Search 10 seconds ago</source>
        <translation>10 秒前から検索</translation>
    </message>
    <message>
        <source>Search 20 seconds ago</source>
        <translation>20 秒前から検索</translation>
    </message>
    <message>
        <source>Search 30 seconds ago</source>
        <translation>30 秒前から検索</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>The path of the chosen file is too long.</source>
        <translation>選択したファイルのパスが長すぎます。</translation>
    </message>
    <message>
        <source>Edit Mode</source>
        <translation>編集モード</translation>
    </message>
    <message>
        <source>Popup Size</source>
        <translation>ポップアップサイズ</translation>
    </message>
    <message>
        <source>jpg (*.jpg);;bmp (*.bmp);;All (*.*)</source>
        <translation>jpg (*.jpg);;bmp (*.bmp);;すべて (*.*)</translation>
    </message>
</context>
<context>
    <name>VMEventTable</name>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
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
        <translation>ビデオロス</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source> %1 Event released in %2 %3 </source>
        <translation> %3 %2 の %1 イベントが解除されました </translation>
    </message>
    <message>
        <source> %1 Event occurred in %2 %3 </source>
        <translation> %3 %2 で %1 イベントが発生しました </translation>
    </message>
</context>
<context>
    <name>VMSystemLogTable</name>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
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
        <translation>タブを削除します。
続行しますか?</translation>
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
        <translation>フォーム</translation>
    </message>
</context>
<context>
    <name>WidgetSystemSetupAccount</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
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
        <translation>フォーム</translation>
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
        <translation>ビープ音</translation>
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
        <translation>フォーム</translation>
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
        <translation>...</translation>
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
    <name>WidgetTabBackup</name>
    <message>
        <source>This model does not support Backupes.</source>
        <translation>このモデルはバックアップに対応していません。</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>このデバイスのユーザー権限がありません。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>The backup path is too long.</source>
        <translation>バックアップパスが長すぎます。</translation>
    </message>
    <message>
        <source>The backup path is not inside the backup folder.</source>
        <translation>バックアップパスがバックアップフォルダー内にありません。</translation>
    </message>
    <message>
        <source>The backup folder cannot be created.

%1</source>
        <translation>バックアップフォルダーを作成できません。

%1</translation>
    </message>
    <message>
        <source>The backup player cannot be copied.

%1</source>
        <translation>バックアッププレーヤーをコピーできません。

%1</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : 「%2」エラーが発生しました。</translation>
    </message>
    <message>
        <source>The connection was lost.</source>
        <translation>接続が切断されました。</translation>
    </message>
    <message>
        <source>Backup cancelled

%1</source>
        <translation>バックアップを中止しました

%1</translation>
    </message>
    <message>
        <source>Backup interrupted

%1

%2</source>
        <translation>バックアップが中断されました

%1

%2</translation>
    </message>
    <message>
        <source>No data. 

</source>
        <translation>データがありません。 

</translation>
    </message>
    <message>
        <source>Completed AVI Backup 

%1</source>
        <translation>AVI バックアップが完了しました 

%1</translation>
    </message>
    <message>
        <source>Completed Local Backup 

%1</source>
        <translation>ローカルバックアップが完了しました 

%1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Device Name :</source>
        <translation>デバイス名 :</translation>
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
        <source>Backup Information</source>
        <translation>バックアップ情報</translation>
    </message>
    <message>
        <source>Select Time</source>
        <translation>時刻選択</translation>
    </message>
    <message>
        <source>Backup Range :</source>
        <translation>バックアップ範囲 :</translation>
    </message>
    <message>
        <source>Select Camera</source>
        <translation>カメラ選択</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Backup Type :</source>
        <translation>バックアップ形式 :</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>ローカル</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>Backup Player :</source>
        <translation>プレーヤー :</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>含める</translation>
    </message>
    <message>
        <source>Backup Path :</source>
        <translation>バックアップパス :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>すべて割り当て解除</translation>
    </message>
    <message>
        <source>There is no room left for the backup on the target disk.</source>
        <translation>保存先ディスクにバックアップ用の空き容量がありません。</translation>
    </message>
    <message>
        <source>The backup file could not be written.</source>
        <translation>バックアップファイルに書き込めませんでした。</translation>
    </message>
    <message>
        <source>The backup file could not be created (%1).</source>
        <translation>バックアップファイルを作成できませんでした (%1)。</translation>
    </message>
    <message>
        <source>AVI file was closed.(Disk full)</source>
        <translation>AVI ファイルを閉じました。(ディスク容量不足)</translation>
    </message>
    <message>
        <source>AVI file was closed.(Change Image size)</source>
        <translation>AVI ファイルを閉じました。(画像サイズ変更)</translation>
    </message>
    <message>
        <source>AVI file was closed.</source>
        <translation>AVI ファイルを閉じました。</translation>
    </message>
    <message>
        <source>Select at least one camera to back up.</source>
        <translation>バックアップするカメラを1台以上選択してください。</translation>
    </message>
    <message>
        <source>The recording ends at %1, before the end of the range (%2).</source>
        <translation>録画は範囲の終わり (%2) より前の %1 で終わっています。</translation>
    </message>
    <message>
        <source>(TessarPlayer is not installed beside this program)</source>
        <translation>(このプログラムと同じ場所に TessarPlayer がありません)</translation>
    </message>
    <message>
        <source>Not finished, so the player cannot play it:
%1</source>
        <translation>完了していないため、プレーヤーで再生できません:
%1</translation>
    </message>
    <message>
        <source>Nothing arrived from the recorder, although its table shows recordings in the range.</source>
        <translation>録画機から何も届きませんでしたが、その時間表では範囲内に録画があります。</translation>
    </message>
    <message>
        <source>Unfinished blocks of an earlier backup were renamed:
%1</source>
        <translation>以前のバックアップの未完了のブロックの名前を変更しました:
%1</translation>
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's sound.</source>
        <translation>一時フォルダー %1 にバックアップの音声を保持する空き容量がありません。</translation>
    </message>
    <message>
        <source>The backup's sound cannot be held in the temporary folder %1: %2</source>
        <translation>バックアップの音声を一時フォルダー %1 に保持できません: %2</translation>
    </message>
    <message>
        <source>its file is shorter than what was written into it</source>
        <translation>ファイルが書き込んだ内容より短くなっています</translation>
    </message>
    <message>
        <source>The backup's sound held in the temporary folder %1 cannot be read back: %2</source>
        <translation>一時フォルダー %1 に保持したバックアップの音声を読み戻せません: %2</translation>
    </message>
    <message>
        <source>The sound ends at %1, before the end of the range (%2).</source>
        <translation>音声は範囲の終わり (%2) より前の %1 で終わっています。</translation>
    </message>
    <message>
        <source>The temporary folder %1 has no room left to hold the backup's pictures.</source>
        <translation>一時フォルダー %1 にバックアップの映像を保持する空き容量がありません。</translation>
    </message>
    <message>
        <source>The backup's pictures cannot be held in the temporary folder %1: %2</source>
        <translation>バックアップの映像を一時フォルダー %1 に保持できません: %2</translation>
    </message>
    <message>
        <source>The backup's pictures held in the temporary folder %1 cannot be read back: %2</source>
        <translation>一時フォルダー %1 に保持したバックアップの映像を読み戻せません: %2</translation>
    </message>
    <message>
        <source>its file holds a frame longer than what was written into it</source>
        <translation>ファイルに書き込んだ内容より長いフレームがあります</translation>
    </message>
    <message>
        <source>The backup folder cannot be opened.

%1</source>
        <translation>バックアップフォルダーを開けません。

%1</translation>
    </message>
</context>
<context>
    <name>WidgetTabEmap</name>
    <message>
        <source>Edit Map</source>
        <translation>マップ編集</translation>
    </message>
    <message>
        <source>Exit Edit</source>
        <translation>編集終了</translation>
    </message>
    <message>
        <source>Change Base Image</source>
        <translation>背景画像の変更</translation>
    </message>
    <message>
        <source>Popup Emap</source>
        <translation>E-Map をポップアップ</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>MapScaleMode</source>
        <translation>マップ拡大縮小モード</translation>
    </message>
    <message>
        <source>MapFitMode</source>
        <translation>マップ全体表示モード</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>すべて割り当て解除</translation>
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
        <source>E-Map</source>
        <translation>E-Map</translation>
    </message>
</context>
<context>
    <name>WidgetTabLive</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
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
        <source>Initialize Tab</source>
        <translation>タブの初期化</translation>
    </message>
    <message>
        <source>Unmap All</source>
        <translation>すべて割り当て解除</translation>
    </message>
</context>
<context>
    <name>WidgetTabSearch</name>
    <message>
        <source>PREVIOUS</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>REWIND</source>
        <translation>逆再生</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>一時停止</translation>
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
        <translation>オーディオ</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>画像保存</translation>
    </message>
    <message>
        <source>Page %1~%2</source>
        <translation>ページ %1~%2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>ページ %1</translation>
    </message>
    <message>
        <source>This model does not support searches.</source>
        <translation>このモデルは検索に対応していません。</translation>
    </message>
    <message>
        <source>You do not have the authority of the device user.</source>
        <translation>このデバイスのユーザー権限がありません。</translation>
    </message>
    <message>
        <source>There is no recorded data.</source>
        <translation>録画データがありません。</translation>
    </message>
    <message>
        <source>%1 : "%2" error occurred.</source>
        <translation>%1 : 「%2」エラーが発生しました。</translation>
    </message>
    <message>
        <source>Completed save image

%1
</source>
        <translation>画像の保存が完了しました

%1
</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Time( %1 )</source>
        <translation>時刻( %1 )</translation>
    </message>
    <message>
        <source>The image name cannot be used.</source>
        <translation>この画像名は使用できません。</translation>
    </message>
    <message>
        <source>The image could not be saved.

%1
</source>
        <translation>画像を保存できませんでした。

%1
</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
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
        <translation>ズームモード x %1</translation>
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
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Device Setup Manager</source>
        <translation>デバイス設定管理</translation>
    </message>
</context>
</TS>