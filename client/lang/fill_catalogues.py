#!/usr/bin/env python3
"""Fills the translations of the catalogues after lupdate has refreshed their sources.

Run from the repository root:  /usr/lib/qt6/bin/lupdate -locations none -no-obsolete client -ts client/lang/<L>.ts
for English, Japanese and Korean, then  python3 client/lang/fill_catalogues.py.  Entries without a text here
stay unfinished, and the source text shows.
"""
import pathlib
import xml.etree.ElementTree as ET

# Source text -> (English, Japanese, Korean); None keeps the source text in that language.
TEXTS = {
    "찾을 내용 :": ("Find what :", "検索する内容 :", None),
    "찾을 대상": ("Search in", "検索対象", None),
    "다음 검색": ("Find Next", "次を検索", None),
    "취소": ("Cancel", "キャンセル", None),
    "확인": ("OK", "OK", None),
    "schedule": ("Schedule", "スケジュール", "스케줄"),
    "Remote Backup Title": ("Remote Backup", "リモートバックアップ", "원격 백업"),
    "Slngle Live": ("Single Live", "シングルライブ", "싱글 라이브"),
    "(Minute)": (None, "(分)", "(분)"),
    "(Sec)": (None, "(秒)", "(초)"),
    "AVI Time Limit :": (None, "AVI 時間制限 :", "AVI 시간 제한 :"),
    "About": (None, "バージョン情報", "정보"),
    "Account": (None, "アカウント", "계정"),
    "Add": (None, "追加", "추가"),
    "Address(IP/Url)": (None, "アドレス(IP/URL)", "주소(IP/URL)"),
    "Alarm": (None, "アラーム", "알람"),
    "All": (None, "すべて", "전체"),
    "Audio Control": (None, "オーディオ", "오디오"),
    "Automatic Connection": (None, "自動接続", "자동 연결"),
    "Backup": (None, "バックアップ", "백업"),
    "Basic": (None, "基本", "기본"),
    "Camera Name": (None, "カメラ名", "카메라 이름"),
    "Camera Status": (None, "カメラ状態", "카메라 상태"),
    "Cancel": (None, "キャンセル", "취소"),
    "Connect": (None, "接続", "연결"),
    "Connect All": (None, "すべて接続", "전체 연결"),
    "Control Panel": (None, "コントロールパネル", "제어판"),
    "Date/Time": (None, "日付/時刻", "날짜/시간"),
    "Date/Time format": (None, "日付/時刻の形式", "날짜/시간 형식"),
    "Delete": (None, "削除", "삭제"),
    "Device Manager": (None, "デバイス管理", "장치 관리"),
    "Device Name": (None, "デバイス名", "장치 이름"),
    "Device Setup Manager": (None, "デバイス設定管理", "장치 설정 관리"),
    "Device Type": (None, "デバイスの種類", "장치 종류"),
    "Device name": (None, "デバイス名", "장치 이름"),
    "Direction Joy stick": (None, "方向ジョイスティック", "방향 조이스틱"),
    "Disconnect": (None, "切断", "연결 해제"),
    "Disconnect All": (None, "すべて切断", "전체 연결 해제"),
    "Down": (None, "下", "아래"),
    "Duration of the event ": (None, "イベントの継続時間 ", "이벤트 지속 시간 "),
    "Edit": (None, "編集", "편집"),
    "Event Alarm": (None, "イベントアラーム", "이벤트 알람"),
    "Event View": (None, "イベントビュー", "이벤트 보기"),
    "Font Size :": (None, "フォントサイズ :", "글꼴 크기 :"),
    "Image": (None, "画像", "이미지"),
    "Image Type :": (None, "画像の種類 :", "이미지 종류 :"),
    "Language": (None, "言語", "언어"),
    "Left": (None, "左", "왼쪽"),
    "Log View": (None, "ログビュー", "로그 보기"),
    "LogView": (None, "ログビュー", "로그 보기"),
    "Mic": (None, "マイク", "마이크"),
    "OK": (None, "OK", "확인"),
    "OSD": (None, "OSD", "OSD"),
    "Off": (None, "オフ", "끄기"),
    "On": (None, "オン", "켜기"),
    "Open": (None, "開く", "열기"),
    "Option": (None, "オプション", "옵션"),
    "Other": (None, "その他", "기타"),
    "PTZ Control": (None, "PTZ 制御", "PTZ 제어"),
    "Password :": (None, "パスワード :", "비밀번호 :"),
    "Password Confirm :": (None, "パスワード確認 :", "비밀번호 확인 :"),
    "Permission": (None, "権限", "권한"),
    "Please enter your password again.": (None, "パスワードをもう一度入力してください。", "비밀번호를 다시 입력하십시오."),
    "Popup": (None, "ポップアップ", "팝업"),
    "Record Data": (None, "録画データ", "녹화 데이터"),
    "Remote Backup": (None, "リモートバックアップ", "원격 백업"),
    "Remote Live": (None, "リモートライブ", "원격 라이브"),
    "Remote Search": (None, "リモート検索", "원격 검색"),
    "Remote Setup": (None, "リモート設定", "원격 설정"),
    "RemoteSearch": (None, "リモート検索", "원격 검색"),
    "RemoteSetup": (None, "リモート設定", "원격 설정"),
    "Right": (None, "右", "오른쪽"),
    "Save Avi": (None, "AVI 保存", "AVI 저장"),
    "Save Image": (None, "画像保存", "이미지 저장"),
    "Save Path :": (None, "保存先 :", "저장 경로 :"),
    "Schedule Backup": (None, "スケジュールバックアップ", "예약 백업"),
    "Screen Change Time ": (None, "画面切替時間 ", "화면 전환 시간 "),
    "Search": (None, "検索", "검색"),
    "Search Complete": (None, "検索が完了しました", "검색 완료"),
    "Sensor": (None, "センサー", "센서"),
    "Setup": (None, "設定", "설정"),
    "Storage": (None, "保存", "저장"),
    "System Setup": (None, "システム設定", "시스템 설정"),
    "Text Font": (None, "テキストフォント", "글꼴"),
    "This account will be deleted. Do you want to continue?":
        (None, "このアカウントを削除します。続行しますか?", "이 계정을 삭제합니다. 계속하시겠습니까?"),
    "Time Format :": (None, "時刻形式 :", "시간 형식 :"),
    "UnMapping": (None, "割り当て解除", "매핑 해제"),
    "Up": (None, "上", "위"),
    "User ID": (None, "ユーザー ID", "사용자 ID"),
    "User ID :": (None, "ユーザー ID :", "사용자 ID :"),
    "User Information": (None, "ユーザー情報", "사용자 정보"),
    "User Permission": (None, "ユーザー権限", "사용자 권한"),
    "User name has been duplicated": (None, "ユーザー名が重複しています", "사용자 이름이 중복되었습니다"),
    'You can not delete the "ADMIN" account.':
        (None, "「ADMIN」アカウントは削除できません。", "\"ADMIN\" 계정은 삭제할 수 없습니다."),
}
LANGUAGES = {"English": ("en", 0), "Japanese": ("ja", 1), "Korean": ("ko", 2)}

here = pathlib.Path(__file__).resolve().parent
for name, (code, column) in LANGUAGES.items():
    path = here / f"{name}.ts"
    tree = ET.parse(path)
    root = tree.getroot()
    root.set("language", code)
    root.set("sourcelanguage", "en")
    for message in root.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        text = TEXTS.get(source, (None, None, None))[column]
        if text is None:
            translation.attrib["type"] = "unfinished"
            translation.text = None
        else:
            translation.attrib.pop("type", None)
            translation.text = text
    tree.write(path, encoding="utf-8", xml_declaration=True)
