<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>vn2::ChangesDialog</name>
    <message>
        <source>変更点の一覧</source>
        <translation>Unwritten changes</translation>
    </message>
    <message>
        <source>変更点</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>ファイルの値</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>新しい値</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>書き込まれていない変更はありません。</source>
        <translation>There are no unwritten changes.</translation>
    </message>
    <message numerus="yes">
        <source>%n 項目が「書込」でファイルに書き込まれます。</source>
        <translation>
            <numerusform>Write puts %n value into the file.</numerusform>
            <numerusform>Write puts %n values into the file.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vn2::CompareDialog</name>
    <message>
        <source>比較</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>開いているファイルと %1 の違い。チェックした値を取り込めます。</source>
        <translation>How %1 differs from the open file. The checked values can be taken over.</translation>
    </message>
    <message>
        <source>違い</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>開いているファイル</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>比べるファイル</source>
        <translation>Compared file</translation>
    </message>
    <message>
        <source>%1（取り込めません）</source>
        <translation>%1 (cannot be taken over)</translation>
    </message>
    <message>
        <source>取り込む</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>違いはありません。</source>
        <translation>There are no differences.</translation>
    </message>
    <message>
        <source>比較から取り込み</source>
        <translation>Take over from comparison</translation>
    </message>
    <message numerus="yes">
        <source>%n 項目が違います。</source>
        <translation>
            <numerusform>%n value differs. </numerusform>
            <numerusform>%n values differ. </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>チェックした %n 項目を取り込むと、1 つの操作として元に戻せます。ファイルには「書込」で書き込まれます。</source>
        <translation>
            <numerusform>Taking over the %n ticked value is one step, which Undo takes back; Write puts it into the file.</numerusform>
            <numerusform>Taking over the %n ticked values is one step, which Undo takes back; Write puts them into the file.</numerusform>
        </translation>
    </message>
    <message>
        <source>ない記録です（取り込めません）</source>
        <translation>no such record (cannot be taken over)</translation>
    </message>
</context>
<context>
    <name>vn2::Countries</name>
    <message>
        <source>都市</source>
        <translation>Cities</translation>
    </message>
    <message>
        <source>騎士</source>
        <translation>Knights</translation>
    </message>
    <message>
        <source>兵数</source>
        <translation>Troops</translation>
    </message>
    <message>
        <source>LV計</source>
        <translation>Levels</translation>
    </message>
</context>
<context>
    <name>vn2::CountriesWindow</name>
    <message>
        <source>国の比較</source>
        <translation>Countries side by side</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>都市の兵数・金銭・食料・蓄積魔法力と、騎士のLV・能力の合計です。国をクリックすると、騎士の一覧と一覧表をその国に絞り込みます。</source>
        <translation>The sums of the cities&apos; troops, money, food and stored magic power, and of the knights&apos; levels and stats. Click a country to narrow the knight list and the table to it.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vn2::CsvError</name>
    <message>
        <source>%1行目</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>%1行目（テキストの%2行目）</source>
        <translation>row %1 (line %2)</translation>
    </message>
    <message>
        <source>UTF-8のテキストではありません。</source>
        <translation>the text starts as UTF-8 but is not UTF-8</translation>
    </message>
    <message>
        <source>「&quot;」で始まらない項目の中に「&quot;」があります。</source>
        <translation>a double quote inside a field that does not start with one</translation>
    </message>
    <message>
        <source>項目を閉じる「&quot;」の後に文字があります。</source>
        <translation>text after the closing quote of a field</translation>
    </message>
    <message>
        <source>「&quot;」で始まる項目が閉じられていません。</source>
        <translation>a quoted field that is never closed</translation>
    </message>
    <message>
        <source>行が%1行（見出しの行と、記録ごとに1行）を超えています。</source>
        <translation>more than %1 rows, the header rows and a row for every record</translation>
    </message>
    <message>
        <source>1行の項目が%1個を超えています。</source>
        <translation>more than %1 fields in one row</translation>
    </message>
    <message>
        <source>、%1列目</source>
        <translation>, column %1</translation>
    </message>
    <message>
        <source>UTF-8でもShift_JISでもない文字があります。</source>
        <translation>the text is neither UTF-8 nor Shift_JIS (code page 932)</translation>
    </message>
    <message>
        <source>%1: 「%2」の「%3」はShift_JISで書けません。</source>
        <translation>%1: &quot;%2&quot; holds %3, which Shift_JIS (code page 932) cannot hold</translation>
    </message>
    <message>
        <source>Shift_JISのテキストではありません。</source>
        <translation>the text is read as Shift_JIS but is not Shift_JIS</translation>
    </message>
    <message>
        <source>UTF-8としてもShift_JISとしても読めます。UTF-8では「%1」、Shift_JISでは「%2」です。</source>
        <translation>the text reads as UTF-8 and as Shift_JIS, differently: &quot;%1&quot; as UTF-8, &quot;%2&quot; as Shift_JIS</translation>
    </message>
</context>
<context>
    <name>vn2::Document</name>
    <message>
        <source>名前の変更</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>騎士の移動</source>
        <translation>Move knights</translation>
    </message>
</context>
<context>
    <name>vn2::Field</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>運</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>性別</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>地位</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>LV</source>
        <translation>Lv</translation>
    </message>
    <message>
        <source>経験値</source>
        <translation>Exp</translation>
    </message>
    <message>
        <source>知力</source>
        <translation>Int</translation>
    </message>
    <message>
        <source>攻撃力</source>
        <translation>Attack</translation>
    </message>
    <message>
        <source>魔力</source>
        <translation>Magic</translation>
    </message>
    <message>
        <source>防御力</source>
        <translation>Defence</translation>
    </message>
    <message>
        <source>魔法防御</source>
        <translation>M.Def</translation>
    </message>
    <message>
        <source>素早さ</source>
        <translation>Agility</translation>
    </message>
    <message>
        <source>現在HP</source>
        <translation>HP</translation>
    </message>
    <message>
        <source>最大HP</source>
        <translation>Max HP</translation>
    </message>
    <message>
        <source>現在MP</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>最大MP</source>
        <translation>Max MP</translation>
    </message>
    <message>
        <source>騎士No</source>
        <translation>Knight No</translation>
    </message>
    <message>
        <source>所属国</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>所属都市</source>
        <translation>City</translation>
    </message>
    <message>
        <source>職業</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>行動力</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>洗脳？</source>
        <translation>Charmed?</translation>
    </message>
    <message>
        <source>都市</source>
        <translation>City</translation>
    </message>
    <message>
        <source>規模</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>防御度</source>
        <translation>Defence</translation>
    </message>
    <message>
        <source>金銭</source>
        <translation>Money</translation>
    </message>
    <message>
        <source>食料</source>
        <translation>Food</translation>
    </message>
    <message>
        <source>蓄積魔法力</source>
        <translation>Stored MP</translation>
    </message>
    <message>
        <source>戦士系</source>
        <translation>Warriors</translation>
    </message>
    <message>
        <source>魔導士系</source>
        <translation>Mages</translation>
    </message>
    <message>
        <source>僧侶系</source>
        <translation>Priests</translation>
    </message>
    <message>
        <source>盗賊系</source>
        <translation>Thieves</translation>
    </message>
    <message>
        <source>スライム系</source>
        <translation>Slimes</translation>
    </message>
    <message>
        <source>ゴブリン系</source>
        <translation>Goblins</translation>
    </message>
    <message>
        <source>ハーピー系</source>
        <translation>Harpies</translation>
    </message>
    <message>
        <source>リザードマン系</source>
        <translation>Lizardmen</translation>
    </message>
    <message>
        <source>スケルトン系</source>
        <translation>Skeletons</translation>
    </message>
    <message>
        <source>ゾンビ系</source>
        <translation>Zombies</translation>
    </message>
    <message>
        <source>ワイト系</source>
        <translation>Wights</translation>
    </message>
    <message>
        <source>所属騎士No</source>
        <translation>Knight No</translation>
    </message>
    <message>
        <source>国名</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>アイテム</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>すべての施設変換を可能にする</source>
        <translation>Allow every facility conversion</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>プレイ国</source>
        <translation>Player&apos;s country</translation>
    </message>
</context>
<context>
    <name>vn2::FileCommands</name>
    <message>
        <source>このシナリオデータは有効ではありません。</source>
        <translation>This scenario file is not valid.</translation>
    </message>
    <message>
        <source>ファイル名から種類が分かりません。ファイル名には SceDat1、SceDat2、Dinar のどれかが含まれている必要があります（ゲームが付けた名前のまま開いてください）。</source>
        <translation>The file&apos;s name does not tell its kind: it must contain SceDat1, SceDat2 or Dinar (open the file under the name the game gave it).</translation>
    </message>
    <message>
        <source>このセーブデータは有効ではありません。</source>
        <translation>This save file is not valid.</translation>
    </message>
    <message>
        <source>書込完了!!</source>
        <translation>The file was written.</translation>
    </message>
    <message>
        <source>変更が書き込まれていません。変更を破棄しますか？</source>
        <translation>The changes have not been written. Discard them?</translation>
    </message>
    <message>
        <source>前回開いていたファイルが見つかりません。
%1

開くファイルを選んでください。</source>
        <translation>The file open last time is not there:
%1

Choose a file to open.</translation>
    </message>
    <message>
        <source>ファイルは読み込んだ後に変更されています。上書きしますか？</source>
        <translation>The file has changed since it was read. Write over it?</translation>
    </message>
    <message>
        <source>セーブファイル選択</source>
        <translation>Choose a save file</translation>
    </message>
    <message>
        <source>セーブファイル (Dinar*.vn2)|Dinar*.vn2|シナリオファイル (SceDat*.vn2)|SceDat*.vn2</source>
        <translation>Save files (Dinar*.vn2)|Dinar*.vn2|Scenario files (SceDat*.vn2)|SceDat*.vn2</translation>
    </message>
    <message>
        <source>%1 のバックアップはありません。バックアップは書込のたびに、ファイルの横の vn2edit-backup フォルダに作られます。</source>
        <translation>There is no backup of %1. A backup is made at every write, in the folder vn2edit-backup beside the file.</translation>
    </message>
    <message>
        <source>開けませんでした: %1 — %2</source>
        <translation>Not opened: %1 — %2</translation>
    </message>
    <message>
        <source>書込完了。書込前のファイルのバックアップ: %1</source>
        <translation>Written. The backup of the file before the write: %1</translation>
    </message>
    <message>
        <source>書込完了。書込前のファイルは同じ内容のバックアップ %1 にあります</source>
        <translation>Written. The file before the write is in the backup %1 of the same bytes</translation>
    </message>
    <message>
        <source>比べるファイルを選択</source>
        <translation>Choose a file to compare</translation>
    </message>
    <message>
        <source>%1

開いているファイルと同じ種類のファイルだけを比べられます（%2）。</source>
        <translation>%1

Only a file of the open file&apos;s kind can be compared (%2).</translation>
    </message>
    <message numerus="yes">
        <source>バックアップ %1 から %n 項目を戻しました。ファイルには「書込」で書き込まれます。</source>
        <translation>
            <numerusform>%n value restored from the backup %1. Write puts it into the file.</numerusform>
            <numerusform>%n values restored from the backup %1. Write puts them into the file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 から %n 項目を取り込みました。ファイルには「書込」で書き込まれます。</source>
        <translation>
            <numerusform>%n value taken over from %1. Write puts it into the file.</numerusform>
            <numerusform>%n values taken over from %1. Write puts them into the file.</numerusform>
        </translation>
    </message>
    <message>
        <source>変更は残っています。今のファイルに変更を書き込みますか？（ほかのプログラムが書いた値は上書きされます）</source>
        <translation>Your changes are kept. Write them into the file as it is now? (The values the other program wrote are overwritten.)</translation>
    </message>
    <message>
        <source>（書込中にほかのプログラムを待たせる仕組み（リース）がこのファイルには使えないため、書込後に読み直して確かめました: %1）</source>
        <translation> (No lease could keep other programs waiting during the write to this file, so it was read back afterwards: %1)</translation>
    </message>
    <message>
        <source>書込完了。</source>
        <translation>Written.</translation>
    </message>
</context>
<context>
    <name>vn2::Hint</name>
    <message>
        <source>騎士No %1「%2」</source>
        <translation>Knight No %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>都市「%1」の所属騎士No %2</source>
        <translation>City &quot;%1&quot;, knight slot %2</translation>
    </message>
    <message>
        <source>都市「%1」</source>
        <translation>City &quot;%1&quot;</translation>
    </message>
    <message>
        <source>国「%1」</source>
        <translation>Country &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: 所属都市%2の所属騎士にこの騎士Noがありません。</source>
        <translation>%1: its city %2 does not list this number among its knights.</translation>
    </message>
    <message>
        <source>%1: 騎士No %2 の騎士はいません。</source>
        <translation>%1: no knight has No %2.</translation>
    </message>
    <message>
        <source>騎士No %1</source>
        <translation>Knight No %1</translation>
    </message>
    <message>
        <source>%1が%2か所に載っています: %3。</source>
        <translation>%1 is listed in %2 places: %3.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1: 所属都市は%2ですが、%3に載っています。</source>
        <translation>%1: lives in city %2, but is listed in %3.</translation>
    </message>
    <message>
        <source>%1: 所属国%2は所属都市%3の所属国%4と違います(ゲームでは許されることもあります)。</source>
        <translation>%1: its country %2 is not the country %4 of its city %3 (the game may allow this).</translation>
    </message>
    <message>
        <source>%1: 現在HP %2 が最大HP %3 を超えています。</source>
        <translation>%1: HP %2 is above its maximum HP %3.</translation>
    </message>
    <message>
        <source>%1: 現在MP %2 が最大MP %3 を超えています。</source>
        <translation>%1: MP %2 is above its maximum MP %3.</translation>
    </message>
    <message>
        <source>%1の%2: %3 は編集できる範囲 %4〜%5 の外です。</source>
        <translation>%1, %2: %3 is outside the editor&apos;s limits %4-%5.</translation>
    </message>
    <message>
        <source>所属騎士にない</source>
        <translation>Not listed</translation>
    </message>
    <message>
        <source>いない騎士No</source>
        <translation>Unknown number</translation>
    </message>
    <message>
        <source>二重の騎士No</source>
        <translation>Listed twice</translation>
    </message>
    <message>
        <source>他の都市に載る</source>
        <translation>Listed elsewhere</translation>
    </message>
    <message>
        <source>所属国の違い</source>
        <translation>Other country</translation>
    </message>
    <message>
        <source>HPが最大より上</source>
        <translation>HP above max</translation>
    </message>
    <message>
        <source>MPが最大より上</source>
        <translation>MP above max</translation>
    </message>
    <message>
        <source>範囲の外</source>
        <translation>Outside limits</translation>
    </message>
    <message>
        <source>%1: 所属都市はありませんが、%2に載っています。</source>
        <translation>%1: lives in no city, but is listed in %2.</translation>
    </message>
</context>
<context>
    <name>vn2::HintsDialog</name>
    <message>
        <source>整合性の確認</source>
        <translation>Consistency check</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>選んだヒントを直す</source>
        <translation>Fix the chosen hints</translation>
    </message>
    <message>
        <source>直せるものをすべて直す</source>
        <translation>Fix all that can be fixed</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>直せます</source>
        <translation>can be fixed</translation>
    </message>
    <message>
        <source>ファイルの中で食い違うところはありません。</source>
        <translation>The file agrees with itself everywhere.</translation>
    </message>
    <message>
        <source>%1件のヒントがあります（%2件は直せます）。ヒントは書込を止めません。</source>
        <translation>%1 hints (%2 can be fixed). Hints never stop a write.</translation>
    </message>
    <message>
        <source>整合性の修正</source>
        <translation>Consistency fix</translation>
    </message>
    <message>
        <source>%1の「%2」</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>直せませんでした。次の項目はこの値にできません: %1</source>
        <translation>Nothing was fixed. These fields cannot take the value: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>vn2::IoError</name>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>通常のファイルではありません（フォルダです）。開きません。</source>
        <translation>cannot open: not a regular file (a folder)</translation>
    </message>
    <message>
        <source>通常のファイルではありません（デバイス、FIFO、ソケットなど）。開きません。</source>
        <translation>cannot open: not a regular file (a device, FIFO or socket)</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>ファイルが短すぎます（%1 バイト、この種類のファイルには %2 バイト必要）。読み込みませんでした。</source>
        <translation>the file is %1 bytes long but a file of its kind needs %2 bytes; it was not read</translation>
    </message>
    <message>
        <source>ファイルは読み込んだ後に変更されています。何も書き込んでいません。</source>
        <translation>the file has changed since it was read; nothing was written</translation>
    </message>
    <message>
        <source>バックアップ %1 を作成できません。何も書き込んでいません。</source>
        <translation>cannot make the backup %1; nothing was written</translation>
    </message>
    <message>
        <source>ファイルが短すぎます（%1 バイト、書込には %2 バイト必要）。何も書き込んでいません。</source>
        <translation>the file is %1 bytes long but writing needs %2 bytes; nothing was written</translation>
    </message>
    <message>
        <source>ほかのプログラム（ゲームなど）がファイルを使用中です。閉じてからもう一度書き込んでください。</source>
        <translation>another program (the game?) has the file open; close it and write again; nothing was written</translation>
    </message>
    <message>
        <source>書込に失敗しました。ファイルは元のままです。</source>
        <translation>writing failed; the file is as it was</translation>
    </message>
    <message>
        <source>書込に失敗しました。書き込んだ部分は元に戻しました。</source>
        <translation>writing failed; the bytes already written were put back</translation>
    </message>
    <message>
        <source>書込に失敗しました。ファイルの一部が書き換わっている可能性があります。</source>
        <translation>writing failed midway; the file may be partly written</translation>
    </message>
    <message>
        <source>ほかの vn2edit か vn2tool がこのファイルを書込中です。何も書き込んでいません。</source>
        <translation>another vn2edit or vn2tool is writing the file; nothing was written</translation>
    </message>
    <message>
        <source>ファイルは読み取り専用です。ファイルのプロパティで「読み取り専用」を外すと書き込めます。何も書き込んでいません。</source>
        <translation>the file is read-only; clear &quot;Read-only&quot; in its properties to allow writing; nothing was written</translation>
    </message>
    <message>
        <source>ファイルは読み取り専用です。chmod u+w で書込を許可すると書き込めます。何も書き込んでいません。</source>
        <translation>the file is read-only; allow writing with chmod u+w; nothing was written</translation>
    </message>
    <message>
        <source>書込に失敗しました。書込中にほかのプログラムがファイルに書き込みました。書込前のファイルはバックアップ %1 にあります。</source>
        <translation>writing failed: another program wrote to the file during the write; the backup %1 holds the file as it was before</translation>
    </message>
    <message>
        <source>書込後のファイルの内容はバックアップ %1 にあります。</source>
        <translation>; the backup %1 holds what the file held after the write</translation>
    </message>
    <message>
        <source>書き込んだ直後に、ほかのプログラム（ゲームなど）がファイルを置き換えたか書き換えました。ファイルには今回の変更が入っていません。</source>
        <translation>just after the write another program (the game?) replaced or rewrote the file; it lacks this write&apos;s changes</translation>
    </message>
</context>
<context>
    <name>vn2::LookAlike</name>
    <message>
        <source>「%1」は「%2」</source>
        <translation>&quot;%1&quot; as &quot;%2&quot;</translation>
    </message>
    <message>
        <source>名前の%1として書き込みます（Shift_JISの文字）。</source>
        <translation>The name is written with %1 (the Shift_JIS characters).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>vn2::MoveKnightsDialog</name>
    <message>
        <source>騎士を移動</source>
        <translation>Move knights</translation>
    </message>
    <message>
        <source>%1人の騎士: %2</source>
        <translation>%1 knights: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>移動先の都市</source>
        <translation>To the city</translation>
    </message>
    <message>
        <source>所属国も移動先の都市の所属国にする</source>
        <translation>Also give them the country of that city</translation>
    </message>
    <message>
        <source>騎士Noは元の都市の所属騎士から外れ、移動先の都市の空いている最初の枠に入ります。</source>
        <translation>Each knight&apos;s number leaves its old city&apos;s list of knights and takes the first free slot of the new city&apos;s.</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>都市「%1」には空いている所属騎士の枠がありません。移動しませんでした。</source>
        <translation>City &quot;%1&quot; has no free knight slot. Nothing was moved.</translation>
    </message>
    <message>
        <source>%1の「%2」</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>移動しませんでした。次の項目はこの値にできません: %1</source>
        <translation>Nothing was moved. These fields cannot take the value: %1</translation>
    </message>
</context>
<context>
    <name>vn2::Record</name>
    <message>
        <source>騎士</source>
        <translation>Knights</translation>
    </message>
    <message>
        <source>都市</source>
        <translation>Cities</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Countries</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>vn2::RestoreDialog</name>
    <message>
        <source>バックアップから復元</source>
        <translation>Restore from a backup</translation>
    </message>
    <message>
        <source>%1 のバックアップ（新しい順）。選ぶと、開いているファイルとの違いが下に出ます。</source>
        <translation>The backups of %1, newest first. Choose one to see below how it differs from the open file.</translation>
    </message>
    <message>
        <source>バックアップ</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>作成日時</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>違う項目</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>Cannot be read</translation>
    </message>
    <message>
        <source>違い</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>開いているファイル</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>このバックアップは開いているファイルと同じ値です。</source>
        <translation>This backup holds the same values as the open file.</translation>
    </message>
    <message>
        <source>バックアップにない記録です（戻せません）</source>
        <translation>The backup lacks this record (cannot be restored)</translation>
    </message>
    <message>
        <source>%1（ほかの項目から決まります）</source>
        <translation>%1 (follows another field)</translation>
    </message>
    <message>
        <source>%1（変更できない項目のため戻りません）</source>
        <translation>%1 (a field that cannot be changed; stays)</translation>
    </message>
    <message numerus="yes">
        <source>このバックアップには編集できる範囲の外の値が %n 項目あるため、復元できません。何も変更しません。</source>
        <translation>
            <numerusform>This backup holds %n value outside the editor&apos;s limits, so it cannot be restored. Nothing is changed.</numerusform>
            <numerusform>This backup holds %n values outside the editor&apos;s limits, so it cannot be restored. Nothing is changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>復元すると %n 項目がバックアップの値になります（元に戻すことができます）。ファイルには「書込」で書き込まれ、その前に今のファイルのバックアップが作られます。</source>
        <translation>
            <numerusform>Restore sets %n value to the backup&apos;s (Undo takes it back). Write puts it into the file, after a backup of the file as it is now.</numerusform>
            <numerusform>Restore sets %n values to the backup&apos;s (Undo takes them back). Write puts them into the file, after a backup of the file as it is now.</numerusform>
        </translation>
    </message>
    <message>
        <source>開いているファイルにない記録です（戻せません）</source>
        <translation>record not in the open file (not restored)</translation>
    </message>
    <message>
        <source>%1（戻せません。%2）</source>
        <translation>%1 (not restored: %2)</translation>
    </message>
</context>
<context>
    <name>vn2::SavesDialog</name>
    <message>
        <source>セーブ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>シナリオ1</source>
        <translation>Scenario 1</translation>
    </message>
    <message>
        <source>シナリオ2</source>
        <translation>Scenario 2</translation>
    </message>
    <message>
        <source>有効なデータではありません</source>
        <translation>Not valid data</translation>
    </message>
    <message>
        <source>同じフォルダのセーブ</source>
        <translation>Saves in the same folder</translation>
    </message>
    <message>
        <source>%1 のデータファイル。選んで「開く」で開きます。</source>
        <translation>The data files of %1. Choose one and Open opens it.</translation>
    </message>
    <message>
        <source>データファイル</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>更新日時</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>年/月</source>
        <translation>Year/month</translation>
    </message>
    <message>
        <source>プレイ国</source>
        <translation>Player&apos;s country</translation>
    </message>
    <message>
        <source>（開いているファイル）</source>
        <translation>(the open file)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vn2::SettingsFile</name>
    <message>
        <source>設定ファイル %1 は%2ため、読み込みませんでした。既定の設定で起動します。</source>
        <translation>The settings file %1 was not read: it is %2. The editor starts with the default settings.</translation>
    </message>
    <message>
        <source>通常のファイルではない</source>
        <translation>no regular file</translation>
    </message>
    <message>
        <source>大きすぎる（%1 KiB を超える）</source>
        <translation>too large (more than %1 KiB)</translation>
    </message>
</context>
<context>
    <name>vn2::StatusLine</name>
    <message>
        <source>フォルダを開く</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>復元…</source>
        <translation>Restore…</translation>
    </message>
    <message>
        <source>バックアップのフォルダを開きます</source>
        <translation>Opens the folder of the backups</translation>
    </message>
    <message>
        <source>バックアップから値を戻します</source>
        <translation>Restores values from a backup</translation>
    </message>
</context>
<context>
    <name>vn2::TableRefusal</name>
    <message>
        <source>%1行目</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>列「%1」</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>このファイルには「%1」の表がありません。</source>
        <translation>a file of this kind holds no records of the table %1</translation>
    </message>
    <message>
        <source>この種類のファイルにない項目です。</source>
        <translation>no field of that name in a file of this kind</translation>
    </message>
    <message>
        <source>同じ列が2回あります。</source>
        <translation>the column appears twice</translation>
    </message>
    <message>
        <source>見出しは%1列ですが、この行は%2列です。</source>
        <translation>%2 cells where the header has %1 columns</translation>
    </message>
    <message>
        <source>「%1」はこのファイルの番号ではありません（0～%2）。</source>
        <translation>&quot;%1&quot; is no record of the file (0-%2)</translation>
    </message>
    <message>
        <source>番号%1が2回あります。</source>
        <translation>record %1 appears twice</translation>
    </message>
    <message>
        <source>「%1」は整数ではありません。</source>
        <translation>&quot;%1&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%1は範囲（%2～%3）の外です。</source>
        <translation>%1 is outside the limits %2-%3</translation>
    </message>
    <message>
        <source>%1はファイルの値%2と違います。この項目は変更できません。</source>
        <translation>%1 differs from the file&apos;s %2; the field is read only</translation>
    </message>
    <message>
        <source>%1はファイルの値でも、計算される値%2でもありません。</source>
        <translation>%1 is neither the file&apos;s value nor the derived %2</translation>
    </message>
    <message>
        <source>%1列目</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>見出しの行がありません。1行目に「No」の列が必要です。</source>
        <translation>no header row: the first row must name the column &quot;No&quot;</translation>
    </message>
    <message>
        <source>見出しに騎士、都市、国のどの項目もありません。</source>
        <translation>the header names no field of knights, cities or countries</translation>
    </message>
    <message>
        <source>見出しに2つ以上の表の項目があります（%1）。</source>
        <translation>the header names fields of more than one table: %1</translation>
    </message>
    <message>
        <source>見出しのない列に「%1」があります。</source>
        <translation>&quot;%1&quot; in a column without a header</translation>
    </message>
    <message>
        <source>「%1」は選択肢の番号でも項目でもありません。</source>
        <translation>&quot;%1&quot; is neither a code nor an entry of the pick list</translation>
    </message>
    <message>
        <source>「%1」に当たる選択肢が複数あります（%2）。番号か項目全体で指定してください。</source>
        <translation>&quot;%1&quot; is the text of several entries of the pick list (%2); give the code or the whole entry</translation>
    </message>
    <message>
        <source>「%1」: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1はファイルの値%2と違います。この種類のファイルではこの項目は変更できません。</source>
        <translation>%1 differs from the file&apos;s %2; a file of this kind keeps the field</translation>
    </message>
</context>
<context>
    <name>vn2::Verdict</name>
    <message>
        <source>名前が空です。</source>
        <translation>The name is empty.</translation>
    </message>
    <message>
        <source>名前にShift_JISで書けない文字か制御文字があります。</source>
        <translation>The name holds a character that Shift_JIS cannot hold, or a control character.</translation>
    </message>
    <message>
        <source>同じ名前がほかにあります。名前は1つずつ違う必要があります。</source>
        <translation>Another record of the kind has that name; each name must be different.</translation>
    </message>
    <message>
        <source>この名前は使えません。</source>
        <translation>This name cannot be used.</translation>
    </message>
    <message>
        <source>名前は全角%1文字、半角%2文字までです。</source>
        <translation>A name takes at most %1 full-width or %2 half-width characters.</translation>
    </message>
</context>
<context>
    <name>vn2::Wording</name>
    <message>
        <source>騎士No %1 %2</source>
        <translation>Knight No %1 %2</translation>
    </message>
    <message>
        <source>（すべての項目）</source>
        <translation>(every field)</translation>
    </message>
    <message>
        <source>範囲（%1～%2）の外です。</source>
        <translation>It is outside the limits (%1 to %2).</translation>
    </message>
    <message>
        <source>この項目は変更できません。</source>
        <translation>This field cannot be changed.</translation>
    </message>
    <message>
        <source>この項目はほかの項目から決まります。</source>
        <translation>This field follows another field.</translation>
    </message>
    <message>
        <source>この種類のファイルではこの項目は変更できません。</source>
        <translation>A file of this kind keeps this field as it is.</translation>
    </message>
    <message>
        <source>固定のアイテムはMaxで変わりません。</source>
        <translation>Max leaves a fixed item as it is.</translation>
    </message>
    <message>
        <source>この項目にはMaxがありません。</source>
        <translation>This field has no Max.</translation>
    </message>
    <message>
        <source>このファイルにない記録です。</source>
        <translation>The file has no such record.</translation>
    </message>
    <message>
        <source>この種類のファイルにない項目です。</source>
        <translation>A file of this kind has no such field.</translation>
    </message>
    <message>
        <source>この項目には数を入れます。</source>
        <translation>This field takes a number.</translation>
    </message>
    <message>
        <source>この値は設定できません。</source>
        <translation>This value cannot be set.</translation>
    </message>
    <message>
        <source>変更できない項目</source>
        <translation>read-only field</translation>
    </message>
    <message>
        <source>ほかの項目から決まる項目</source>
        <translation>field derived from another</translation>
    </message>
    <message>
        <source>このファイルでは変更できない項目</source>
        <translation>field locked in this file</translation>
    </message>
    <message>
        <source>範囲外</source>
        <translation>outside the limits</translation>
    </message>
    <message>
        <source>固定のアイテム</source>
        <translation>fixed item</translation>
    </message>
    <message>
        <source>Maxのない項目</source>
        <translation>field without Max</translation>
    </message>
    <message>
        <source>使えない名前</source>
        <translation>names not allowed</translation>
    </message>
    <message>
        <source>設定できない項目</source>
        <translation>field that cannot be set</translation>
    </message>
</context>
<context>
    <name>vn2::frmAbout</name>
    <message>
        <source>Version情報</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ヴェルノア2エディタ Version%1</source>
        <translation>Vernoa 2 Editor version %1</translation>
    </message>
</context>
<context>
    <name>vn2::frmMain</name>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>システムに従う</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>ヴェルノア2エディタ</source>
        <translation>Vernoa 2 Editor</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>変更が書き込まれていません。書き込みますか？</source>
        <translation>The changes have not been written. Write them?</translation>
    </message>
    <message>
        <source>ファイルが開かれていません。

ゲームのセーブファイル（Dinar01.vn2 など）かシナリオファイル（SceDat1.vn2、SceDat2.vn2）を「ファイル → 開く」（Ctrl+O）で開くか、このウィンドウにドロップしてください。

まず試すには「サンプルで試す」で、作り物のサンプルファイルを開けます。</source>
        <translation>No file is open.

Open a save file of the game (Dinar01.vn2 and so on) or a scenario file (SceDat1.vn2, SceDat2.vn2) with File → Open (Ctrl+O), or drop it on this window.

To look around first, choose Try a sample: it opens made-up sample files.</translation>
    </message>
    <message>
        <source>都市データ</source>
        <translation>Cities</translation>
    </message>
    <message>
        <source>騎士データ</source>
        <translation>Knights</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>書込</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>再読込</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>バックアップから復元…</source>
        <translation>Restore from a backup…</translation>
    </message>
    <message>
        <source>サンプルで試す</source>
        <translation>Try a sample</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>開く…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>同じフォルダのセーブ…</source>
        <translation>Saves in the same folder…</translation>
    </message>
    <message>
        <source>比較…</source>
        <translation>Compare…</translation>
    </message>
    <message>
        <source>変更点の一覧</source>
        <translation>Unwritten changes</translation>
    </message>
    <message>
        <source>騎士を移動…</source>
        <translation>Move knights…</translation>
    </message>
    <message>
        <source>整合性の確認</source>
        <translation>Consistency check</translation>
    </message>
    <message>
        <source>国の比較</source>
        <translation>Countries side by side</translation>
    </message>
</context>
<context>
    <name>vn2::pages</name>
    <message>
        <source>すべての国</source>
        <translation>All countries</translation>
    </message>
</context>
<context>
    <name>vn2::pages::CityPage</name>
    <message>
        <source>都市情報</source>
        <translation>City data</translation>
    </message>
    <message>
        <source>兵科</source>
        <translation>Troops</translation>
    </message>
    <message>
        <source>所属騎士</source>
        <translation>Assigned knights</translation>
    </message>
    <message>
        <source>所属騎士No</source>
        <translation>Knight No</translation>
    </message>
    <message>
        <source>騎士No %1: %2</source>
        <translation>Knight No %1: %2</translation>
    </message>
    <message>
        <source>騎士No %1: この番号の騎士はいません</source>
        <translation>Knight No %1: no knight has this number</translation>
    </message>
</context>
<context>
    <name>vn2::pages::CountryPage</name>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>国情報</source>
        <translation>Country data</translation>
    </message>
    <message>
        <source>※&#x3000;太字アイテムは編集不可</source>
        <translation>* Items in bold cannot be edited</translation>
    </message>
    <message>
        <source>※&#x3000;滅んでる国は選択しないで下さい</source>
        <translation>* Do not choose a fallen country</translation>
    </message>
    <message>
        <source>プレイ年月</source>
        <translation>Date of play</translation>
    </message>
    <message>
        <source>剣</source>
        <translation>Swords</translation>
    </message>
    <message>
        <source>短剣</source>
        <translation>Daggers</translation>
    </message>
    <message>
        <source>刀</source>
        <translation>Katanas</translation>
    </message>
    <message>
        <source>槍</source>
        <translation>Spears</translation>
    </message>
    <message>
        <source>斧</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>弓</source>
        <translation>Bows</translation>
    </message>
    <message>
        <source>鎚矛</source>
        <translation>Maces</translation>
    </message>
    <message>
        <source>杖</source>
        <translation>Staves</translation>
    </message>
    <message>
        <source>兜</source>
        <translation>Helms</translation>
    </message>
    <message>
        <source>ｻｰｸﾚｯﾄ</source>
        <translation>Circlets</translation>
    </message>
    <message>
        <source>鎧</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>胸当</source>
        <translation>Breastpl.</translation>
    </message>
    <message>
        <source>楯</source>
        <translation>Shields</translation>
    </message>
    <message>
        <source>腕輪</source>
        <translation>Bracelets</translation>
    </message>
    <message>
        <source>回復</source>
        <translation>Healing</translation>
    </message>
    <message>
        <source>攻撃</source>
        <translation>Attack</translation>
    </message>
</context>
<context>
    <name>vn2::pages::KnightPage</name>
    <message>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>所属国で絞り込む</source>
        <translation>Only knights of the country</translation>
    </message>
    <message>
        <source>騎士情報</source>
        <translation>Knight data</translation>
    </message>
    <message>
        <source>6-7、12-15は洗脳。</source>
        <translation>6-7, 12-15: charmed.</translation>
    </message>
    <message>
        <source>それ以外は普通。</source>
        <translation>Others: normal.</translation>
    </message>
    <message>
        <source>所属都市で絞り込む</source>
        <translation>Filter by city</translation>
    </message>
    <message>
        <source>すべての都市</source>
        <translation>All cities</translation>
    </message>
    <message>
        <source>騎士を移動…</source>
        <translation>Move knights…</translation>
    </message>
</context>
<context>
    <name>vn2::pages::RecordPage</name>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>%1の検索</source>
        <translation>Search of %1</translation>
    </message>
    <message>
        <source>未書込の変更あり</source>
        <translation>edited, not yet written</translation>
    </message>
    <message>
        <source>ファイルの値: %1</source>
        <translation>In the file: %1</translation>
    </message>
    <message>
        <source>編集できる範囲 (%1-%2) の外の値です</source>
        <translation>Outside the editable range (%1-%2)</translation>
    </message>
    <message>
        <source>一致する項目がありません</source>
        <translation>No entry matches</translation>
    </message>
    <message>
        <source>%1の名前</source>
        <translation>Name of %1</translation>
    </message>
    <message>
        <source>名前を変えるには、書き換えてEnterを押します</source>
        <translation>To rename, edit the name and press Enter</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message numerus="yes">
        <source>Max: %1ほか%n項目</source>
        <translation>
            <numerusform>Max: %1 and %n more</numerusform>
            <numerusform>Max: %1 and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vn2::platform::Dialogs</name>
    <message>
        <source>ヴェルノア2エディタ</source>
        <translation>Vernoa 2 Editor</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>書込</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォルダを開けませんでした。
%1</source>
        <translation>The folder could not be opened.
%1</translation>
    </message>
</context>
<context>
    <name>vn2::tables::RecordTableModel</name>
    <message>
        <source>番号</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ファイルの値: %1</source>
        <translation>In the file: %1</translation>
    </message>
    <message>
        <source>編集できる範囲 (%1-%2) の外の値です</source>
        <translation>Outside the editable range (%1-%2)</translation>
    </message>
    <message>
        <source>記録番号</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>%1
ファイルの値: %2</source>
        <translation>%1
In the file: %2</translation>
    </message>
</context>
<context>
    <name>vn2::tables::TablePage</name>
    <message>
        <source>表示する列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>%1の検索</source>
        <translation>Search of %1</translation>
    </message>
    <message>
        <source>一括設定の値</source>
        <translation>Value to set</translation>
    </message>
    <message>
        <source>一括設定</source>
        <translation>Set all</translation>
    </message>
    <message>
        <source>CSV書出</source>
        <translation>CSV export</translation>
    </message>
    <message>
        <source>CSV読込</source>
        <translation>CSV import</translation>
    </message>
    <message>
        <source>選択したセルに値を設定します</source>
        <translation>Sets the value in the selected cells</translation>
    </message>
    <message>
        <source>選択した数値のセルを最大にします</source>
        <translation>Sets the selected number cells to their maximum</translation>
    </message>
    <message>
        <source>所属国で絞り込む</source>
        <translation>Only knights of the country</translation>
    </message>
    <message>
        <source>すべての国</source>
        <translation>All countries</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>: 変わった値はありません。</source>
        <translation>: no value changed.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>: 選択したセルに設定できる項目がありません。</source>
        <translation>: no selected cell can take the value.</translation>
    </message>
    <message>
        <source>一括設定 Max</source>
        <translation>Set all Max</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)|*.csv</source>
        <translation>CSV files (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>%1

CSVファイルを書き込めませんでした。（%2）</source>
        <translation>%1

The CSV file could not be written. (%2)</translation>
    </message>
    <message>
        <source>CSV書出: %1</source>
        <translation>CSV export: %1</translation>
    </message>
    <message>
        <source>CSVファイルが大きすぎます（%1 バイトまで）。</source>
        <translation>The CSV file is too large (at most %1 bytes).</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file is not there.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is no regular file.</translation>
    </message>
    <message>
        <source>CSVファイルを読めませんでした。（%1）</source>
        <translation>The CSV file could not be read. (%1)</translation>
    </message>
    <message>
        <source>%1

%2何も変更しませんでした。</source>
        <translation>%1

%2 Nothing was changed.</translation>
    </message>
    <message>
        <source>%1

このCSVは読み込めません。何も変更しませんでした。

%2</source>
        <translation>%1

This CSV cannot be imported. Nothing was changed.

%2</translation>
    </message>
    <message>
        <source>CSV読込: 変わった値はありません。</source>
        <translation>CSV import: no value changed.</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation> &quot;%1&quot;</translation>
    </message>
    <message>
        <source>コピー: %1</source>
        <translation>Copied: %1</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>: 貼り付けるものがありません。</source>
        <translation>: nothing to paste.</translation>
    </message>
    <message>
        <source>: セルを選んでください。</source>
        <translation>: choose cells first.</translation>
    </message>
    <message>
        <source>貼り付けられません。何も変更しませんでした。

%1</source>
        <translation>Cannot paste. Nothing was changed.

%1</translation>
    </message>
    <message>
        <source>%1の「%2」: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>下方向へコピー</source>
        <translation>Fill down</translation>
    </message>
    <message>
        <source>: 列の2つ以上のセルを選んでください。</source>
        <translation>: choose two or more cells of a column.</translation>
    </message>
    <message>
        <source>表に表示中の%1行%2列（検索・絞り込み・表示する列のとおり）を書き出しますか、すべての%3行%4列を書き出しますか？</source>
        <translation>Export the %1 rows and %2 columns shown (as the search, the filter and the columns shown leave them), or all %3 rows and %4 columns?</translation>
    </message>
    <message>
        <source>表示中の行と列</source>
        <translation>The rows and columns shown</translation>
    </message>
    <message>
        <source>すべての行と列</source>
        <translation>All rows and columns</translation>
    </message>
    <message>
        <source>CSVの文字コードを選んでください。Shift_JISは日本語の表計算ソフトがそのまま開ける形式です。</source>
        <translation>Choose the character set of the CSV file. Excel in Japanese opens Shift_JIS with a double click; other spreadsheets read UTF-8.</translation>
    </message>
    <message>
        <source>Shift_JISでは書き出せません。何も書き出しませんでした。UTF-8を選んでください。

%1</source>
        <translation>Cannot export in Shift_JIS. Nothing was exported. Choose UTF-8.

%1</translation>
    </message>
    <message>
        <source>名前の変更: %1</source>
        <translation>Rename: %1</translation>
    </message>
    <message>
        <source>騎士No %1</source>
        <translation>Knight No %1</translation>
    </message>
    <message>
        <source>騎士を移動…</source>
        <translation>Move knights…</translation>
    </message>
    <message>
        <source>騎士を移動: 移動する騎士の行を選んでください。</source>
        <translation>Move knights: choose the rows of the knights to move.</translation>
    </message>
    <message>
        <source>%1

このCSVはUTF-8としてもShift_JISとしても読めますが、読み方で内容が変わります。%2行目%3列目は、UTF-8では「%4」、Shift_JISでは「%5」です。どちらで保存したCSVですか？</source>
        <translation>%1

This CSV reads as UTF-8 and as Shift_JIS, with another content each way. Row %2, column %3 is &quot;%4&quot; as UTF-8 and &quot;%5&quot; as Shift_JIS. In which was the CSV saved?</translation>
    </message>
    <message>
        <source>UTF-8（「%1」）</source>
        <translation>UTF-8 (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>Shift_JIS（「%1」）</source>
        <translation>Shift_JIS (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>値を入力</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>%1件中%2件を表示</source>
        <translation>%2 of %1 shown</translation>
    </message>
    <message>
        <source>（%1の%2）</source>
        <translation> (%1, %2)</translation>
    </message>
    <message>
        <source>昇順</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source>降順</source>
        <translation>descending</translation>
    </message>
    <message>
        <source>: 値を入力してください。</source>
        <translation>: type a value first.</translation>
    </message>
    <message>
        <source>%1列は、選んだセルから表示中の表の端（%2列）に入りません。</source>
        <translation>%1 columns do not fit between the chosen cell and the edge of the table shown (%2 columns).</translation>
    </message>
    <message>
        <source>%1行目: 「%2」は%3ではありません（0～%4）。</source>
        <translation>row %1: &quot;%2&quot; is no %3 (0-%4).</translation>
    </message>
    <message>
        <source>%1行は、選んだセルから表示中の表の端（%2行）に入りません。</source>
        <translation>%1 rows do not fit between the chosen cell and the edge of the table shown (%2 rows).</translation>
    </message>
    <message numerus="yes">
        <source>: %n件の値を変更しました。</source>
        <translation>
            <numerusform>: %n value changed.</numerusform>
            <numerusform>: %n values changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 %n件</source>
        <translation>
            <numerusform>%1: %n</numerusform>
            <numerusform>%1: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n件のセルは変更しませんでした（%1）。</source>
        <translation>
            <numerusform> %n cell left unchanged (%1).</numerusform>
            <numerusform> %n cells left unchanged (%1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n行</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ほか%n件</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>CSV読込: %n件の値を変更しました。</source>
        <translation>
            <numerusform>CSV import: %n value changed.</numerusform>
            <numerusform>CSV import: %n values changed.</numerusform>
        </translation>
    </message>
    <message>
        <source>クリップボードの内容が %1 MiB を超えています（一度に貼り付けられるのは CSV読込と同じく %1 MiB までです）。</source>
        <translation>The clipboard holds more than %1 MiB (a paste, like CSV import, takes at most %1 MiB at a time).</translation>
    </message>
</context>
<context>
    <name>vn2::tables::TableWindow</name>
    <message>
        <source>一覧</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>下方向へコピー</source>
        <translation>Fill down</translation>
    </message>
    <message>
        <source>すべて選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>vn2::uctUDText</name>
    <message>
        <source>入力できる最大値を指定します。</source>
        <translation>The largest value that can be entered.</translation>
    </message>
    <message>
        <source>入力できる最小値を指定します。</source>
        <translation>The smallest value that can be entered.</translation>
    </message>
    <message>
        <source>アップダウンボタンを押した時の増減幅を設定します。少数の設定も可能です。</source>
        <translation>The step of the up and down buttons; it may have decimals.</translation>
    </message>
    <message>
        <source>アップダウンボタンのオートリピート速度１をミリ秒で指定します。</source>
        <translation>The first auto-repeat interval of the up and down buttons, in milliseconds.</translation>
    </message>
    <message>
        <source>アップダウンボタンのオートリピート速度２をミリ秒で指定します。</source>
        <translation>The second auto-repeat interval of the up and down buttons, in milliseconds.</translation>
    </message>
    <message>
        <source>数値型の入力を強制するかBool型で指定します。Trueに設定されている場合、数値判定できない文字は入力できません。</source>
        <translation>Whether only numbers can be entered (a Bool): when True, text that cannot be read as a number cannot be entered.</translation>
    </message>
</context>
</TS>
