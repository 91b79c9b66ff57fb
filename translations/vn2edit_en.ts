<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
        <translation>the text is not UTF-8</translation>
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
        <source>見出しの行がありません。1行目は「No」と名前の列（Name、CityName、CountryName）で始まります。</source>
        <translation>no header row: the first row must start with &quot;No&quot; and the name column (Name, CityName or CountryName)</translation>
    </message>
    <message>
        <source>「%1」はどの表の名前の列でもありません。</source>
        <translation>&quot;%1&quot; names no table; the second column is Name, CityName or CountryName</translation>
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
        <source>「%1」はファイルの名前「%2」と違います。名前は変更できません。</source>
        <translation>&quot;%1&quot; is not the file&apos;s name &quot;%2&quot;; names are never written</translation>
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
</context>
</TS>
