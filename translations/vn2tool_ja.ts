<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>vn2tool</name>
    <message>
        <source>%1.SLOT %2-%3 (slots 0-%4)%5</source>
        <translation>%1.SLOT %2-%3（スロット 0-%4）%5</translation>
    </message>
    <message>
        <source> in save files only</source>
        <translation>（セーブファイルのみ）</translation>
    </message>
    <message>
        <source>those before the first empty name</source>
        <translation>最初の空の名前より前</translation>
    </message>
    <message>
        <source>save files only</source>
        <translation>セーブファイルのみ</translation>
    </message>
    <message>
        <source>The kind of FILE is recognised as the editor recognises it, from the markers
&quot;SceDat1&quot; (first scenario), &quot;SceDat2&quot; (second scenario) and &quot;Dinar&quot; (save file),
searched in that order in the file&apos;s own name (not its folders), ignoring case.

</source>
        <translation>FILE の種類はエディタと同じく、ファイル自身の名前（フォルダ名は見ない）に含まれる目印
&quot;SceDat1&quot;（第1シナリオ）、&quot;SceDat2&quot;（第2シナリオ）、&quot;Dinar&quot;（セーブ）をこの順に、大文字と
小文字を区別せずに探して決めます。

</translation>
    </message>
    <message>
        <source>dump prints {&quot;format&quot;: 1, &quot;kind&quot;, &quot;valid&quot;, &quot;global&quot;, &quot;cities&quot;, &quot;knights&quot;,
&quot;countries&quot;}: 22 cities and 247 knights, each record an object keyed by the editor&apos;s
field names. &quot;global&quot;, &quot;countries&quot; and each city&apos;s &quot;SyozokuKisiNo&quot; appear for save
files only; &quot;countries&quot; holds the countries before the first empty country name. A
file whose city 0 has Kibo 0 fails the editor&apos;s validity rule; it is printed with
&quot;valid&quot;: false.

</source>
        <translation>dump は {&quot;format&quot;: 1, &quot;kind&quot;, &quot;valid&quot;, &quot;global&quot;, &quot;cities&quot;, &quot;knights&quot;, &quot;countries&quot;} を
出力します。都市 22 と騎士 247 の各記録は、エディタの項目名をキーとするオブジェクトです。
&quot;global&quot;、&quot;countries&quot; と各都市の &quot;SyozokuKisiNo&quot; はセーブファイルだけにあり、&quot;countries&quot; は
最初の空の国名より前の国です。都市 0 の Kibo が 0 のファイルはエディタの有効性の規則に
合わず、&quot;valid&quot;: false として出力されます。

</translation>
    </message>
    <message>
        <source>apply takes a whole or partial dump (records in arrays, matched by position) or a
sparse patch, with records keyed by their number as text and Item and SyozokuKisiNo
keyed by slot:
  {&quot;global&quot;: {&quot;MM&quot;: 5}, &quot;knights&quot;: {&quot;17&quot;: {&quot;Offence&quot;: 300}},
   &quot;cities&quot;: {&quot;0&quot;: {&quot;Money&quot;: 50000}},
   &quot;countries&quot;: {&quot;2&quot;: {&quot;Item&quot;: {&quot;5&quot;: 3}, &quot;NaiseiF&quot;: 1}}}
A PATCH.csv is a table as export --csv writes it, edited, in UTF-8 or Shift_JIS:
rows keyed by No, the other columns found by their names (which tell the table), the
name and every read-only column as the file holds them; rows and columns may be left
out or reordered, empty columns without a header are ignored. Numbers may be written
in full-width digits, a pick-list cell may hold a code or an entry&apos;s text. Each
refused cell is named by its row and column.
The patch must be strict JSON. A value equal to the file&apos;s is no change. Every value
must be a JSON integer inside the limits of the editor&apos;s own field for it:
</source>
        <translation>apply は、ダンプの全体か一部（記録は配列で、位置で対応）か、疎なパッチ（記録は番号の
文字列をキーに、Item と SyozokuKisiNo はスロットをキーに）を受け付けます:
  {&quot;global&quot;: {&quot;MM&quot;: 5}, &quot;knights&quot;: {&quot;17&quot;: {&quot;Offence&quot;: 300}},
   &quot;cities&quot;: {&quot;0&quot;: {&quot;Money&quot;: 50000}},
   &quot;countries&quot;: {&quot;2&quot;: {&quot;Item&quot;: {&quot;5&quot;: 3}, &quot;NaiseiF&quot;: 1}}}
PATCH.csv は export --csv が書いた表を編集したもので、UTF-8 か Shift_JIS です。行は No で、
ほかの列は名前（どの表かもそれで決まる）で見分けます。名前と読み取り専用の列はファイルの
値のままにします。行と列は省いても並べ替えてもよく、見出しのない空の列は無視します。数字は
全角でもよく、選択肢のセルには番号か項目の文字を書けます。拒否したセルはそれぞれ行と列で
示します。
パッチは厳密な JSON でなければなりません。ファイルと同じ値は変更になりません。値はどれも
エディタのその項目の範囲内の JSON の整数でなければなりません:
</translation>
    </message>
    <message>
        <source>Exit status:
  0  success (diff: the files are equal)
  1  diff: the files differ
  2  usage error: unknown command or option, missing or extra argument, two FILEs
     of one name
  3  a file cannot be opened, read or written
  4  not a valid data file: no marker, too short, failing the validity rule, or (diff)
     not of the first file&apos;s kind
  5  the patch was refused: not strict JSON, or an entry outside what the editor allows;
     export --encoding cp932: a name that Shift_JIS cannot hold

</source>
        <translation>終了ステータス:
  0  成功（diff: ファイルが同じ）
  1  diff: ファイルが違う
  2  使い方の誤り: 知らないコマンドやオプション、引数の不足や余分、同じ名前の 2 つの FILE
  3  ファイルを開けない、読めない、書けない
  4  有効なデータファイルでない: 目印がない、短すぎる、有効性の規則に合わない、または
     （diff）最初のファイルと種類が違う
  5  パッチを拒否した: 厳密な JSON でない、またはエディタが許さない値がある。
     export --encoding cp932: Shift_JIS で書けない名前がある

</translation>
    </message>
    <message>
        <source>The forms with several FILEs work in one process, on each FILE in turn, each checked,
written (with its own backup) and reported as the command with that FILE alone does;
the exit status is the highest of the FILEs&apos;. Two FILEs of the same name (ignoring
case), or whose outputs would have the same name, are refused before anything is
written (status 2). A patch that cannot be read or is no JSON object stops the batch
before any FILE is read, with the status of one apply. DIR is made when missing.
For example, over a game&apos;s save folder:
  vn2tool dump --output-dir dumps ~/game/Dinar*.vn2
  vn2tool apply --dry-run --patch money.json ~/game/Dinar*.vn2
  vn2tool apply --patch money.json ~/game/Dinar*.vn2
The reason of every error goes to standard error. docs/vn2tool.md describes the JSON.
</source>
        <translation>FILE を複数取る形は、1 つのプロセスで各 FILE を順に、FILE 1 つだけのコマンドと同じく
確かめ、（それぞれバックアップを作って）書き、報告します。終了ステータスは各 FILE のうちの
最大です。同じ名前（大文字と小文字を区別しない）の FILE や、出力が同じ名前になる FILE は、
何かを書く前に拒否します（ステータス 2）。読めないパッチや JSON オブジェクトでないパッチは、
FILE を読む前にバッチを止めます（apply 1 回分のステータス）。DIR がなければ作ります。
たとえばゲームのセーブフォルダに対して:
  vn2tool dump --output-dir dumps ~/game/Dinar*.vn2
  vn2tool apply --dry-run --patch money.json ~/game/Dinar*.vn2
  vn2tool apply --patch money.json ~/game/Dinar*.vn2
エラーの理由はすべて標準エラー出力に出ます。JSON については docs/vn2tool.md を参照して
ください。
</translation>
    </message>
    <message>
        <source>Pick-list fields take the codes of their list. A name (Name, CityName, CountryName)
renames the record: 1 to 20 bytes of Shift_JIS (15 for a city), no control character,
no other record&apos;s of the kind; the write puts its bytes and one zero byte into the file.
Sex, KisiNo, format, kind and valid are read only: a dump may repeat the file&apos;s values,
a sparse patch names none of the fields. Kibo is never set directly: setting Bougyodo also sets Kibo to Bougyodo /
100 (at least 1), as the editor&apos;s city page does. NaiseiF 1 writes 255 into the
country&apos;s four facility bytes; NaiseiF 0 leaves those bytes as they are, as the editor
does, so a flag that is set stays set. A file failing the validity rule is not patched.
The whole patch is checked before anything is written; a refused patch, or one that
changes nothing, writes nothing. Every editable field of the file is written back, as
the editor&apos;s &quot;書込&quot; does; the file keeps its length.

</source>
        <translation>選択肢の項目はリストの番号を取ります。名前（Name、CityName、CountryName）は記録の名前を
変えます。Shift_JIS で 1～20 バイト（都市は 15 バイト）、制御文字なし、同じ種類のほかの記録に
ない名前に限ります。書込はその名前のバイトと 0 のバイト 1 つをファイルに書きます。
Sex、KisiNo、format、kind、valid は読み取り専用です。ダンプはファイルの値を繰り返してよく、
疎なパッチはこれらを含みません。Kibo は直接設定しません。Bougyodo を設定すると、エディタの
都市ページと同じく Kibo も Bougyodo / 100（最低 1）になります。NaiseiF 1 は国の 4 つの施設の
バイトに 255 を書き、NaiseiF 0 はエディタと同じくそれらのバイトをそのままにします（立っている
フラグは立ったまま）。有効性の規則に合わないファイルには適用しません。
書く前にパッチ全体を確かめます。拒否したパッチや何も変えないパッチは何も書きません。
エディタの「書込」と同じく、ファイルの編集できる項目をすべて書き戻し、ファイルの長さは
変わりません。

</translation>
    </message>
    <message>
        <source>vn2tool check [--json] FILE... prints where each FILE disagrees with itself, as the
editor&apos;s window 整合性の確認 shows it, one line each: a knight its city does not list,
a number in a city&apos;s SyozokuKisiNo that no knight has or that stands twice, a knight
listed by another city than its own, a knight of another country than its city&apos;s, HP
or MP above its maximum, a value outside the editor&apos;s limits. --json prints them as
{&quot;format&quot;: 1, &quot;files&quot;: [{&quot;file&quot;, &quot;kind&quot;, &quot;valid&quot;, &quot;hints&quot;: [...]}]}. It writes
nothing, and exits as diff does: 0 when no FILE has a hint, 1 when one has.

</source>
        <translation>vn2tool check [--json] FILE... は各 FILE の中で食い違うところを、エディタの 整合性の確認 の
ウィンドウと同じ文で 1 行ずつ出力します: 所属都市の所属騎士に載っていない騎士、どの騎士の
ものでもない、または 2 か所に載っている SyozokuKisiNo の騎士No、所属都市でない都市に載って
いる騎士、所属都市と所属国が違う騎士、最大値を超えた現在HP・現在MP、エディタの範囲の外の
値。--json は {&quot;format&quot;: 1, &quot;files&quot;: [{&quot;file&quot;, &quot;kind&quot;, &quot;valid&quot;, &quot;hints&quot;: [...]}]} で
出力します。何も書かず、diff と同じく、どの FILE にもなければ 0、あれば 1 で終わります。

</translation>
    </message>
    <message>
        <source>vn2tool: the data files of the game, as the editor vn2edit reads and writes them.

  vn2tool dump FILE              print FILE as the editor reads it, as UTF-8 JSON
      --output OUT.json          write it to OUT.json instead
  vn2tool apply FILE PATCH.json  change fields of FILE as PATCH.json (a patch or an
                                 edited dump) says, after a backup of FILE
      --dry-run                  print the changes and write nothing
      --no-backup                make no backup first
      --encoding utf-8|cp932     how TABLE.csv was saved, for one that reads as both
  vn2tool export --csv FILE      print the knights of FILE as a table, UTF-8 CSV
      --kind KIND                the table of knights, cities or countries instead
      --names                    pick-list fields as the texts of their lists
      --encoding cp932           Shift_JIS (code page 932) instead of UTF-8
      --output OUT.csv           write it to OUT.csv instead
  vn2tool dump --output-dir DIR FILE...
                                 dump each FILE into DIR/NAME.json, NAME being the
                                 FILE&apos;s name without its extension
  vn2tool export --csv [--kind KIND] --output-dir DIR FILE...
                                 export each FILE into DIR/NAME.KIND.csv
  vn2tool apply [--dry-run] [--no-backup] --patch PATCH.json FILE...
                                 apply one patch (or table) to each FILE
  vn2tool diff FILE1 FILE2       print the names and fields two files differ in
      --json                     print a patch that turns FILE1 into FILE2 instead
  vn2tool sample DIR             write made-up SceDat1.vn2, SceDat2.vn2 and Dinar01.vn2
                                 into DIR (created if needed); never replaces a file
      --force                    replace existing files of those names
  vn2tool fields                 print the table of every field (Markdown)
  vn2tool --help, vn2tool help   show this text
  vn2tool --version              show the version
  --language en|ja               the language of this text (English unless told)

</source>
        <translation>vn2tool: ゲームのデータファイルを、エディタ vn2edit と同じように読み書きします。

  vn2tool dump FILE              FILE をエディタが読むとおりに UTF-8 の JSON で出力
      --output OUT.json          代わりに OUT.json に書く
  vn2tool apply FILE PATCH.json  PATCH.json（パッチか、編集したダンプ）のとおりに FILE の
                                 項目を変更する（先に FILE をバックアップ）
      --dry-run                  変更を出力するだけで何も書かない
      --no-backup                先にバックアップを作らない
      --encoding utf-8|cp932     TABLE.csv の文字コード（どちらとしても読める表のとき）
  vn2tool export --csv FILE      FILE の騎士を表として UTF-8 の CSV で出力
      --kind KIND                代わりに騎士・都市・国の表（knights, cities, countries）
      --names                    選択肢の項目を番号でなくリストの文字で
      --encoding cp932           UTF-8 の代わりに Shift_JIS（コードページ 932）
      --output OUT.csv           代わりに OUT.csv に書く
  vn2tool dump --output-dir DIR FILE...
                                 各 FILE を DIR/NAME.json にダンプ（NAME は FILE の名前から
                                 拡張子を除いたもの）
  vn2tool export --csv [--kind KIND] --output-dir DIR FILE...
                                 各 FILE を DIR/NAME.KIND.csv に書き出す
  vn2tool apply [--dry-run] [--no-backup] --patch PATCH.json FILE...
                                 1 つのパッチ（または表）を各 FILE に適用
  vn2tool diff FILE1 FILE2       2 つのファイルで違う名前と項目を出力
      --json                     代わりに FILE1 を FILE2 にするパッチを出力
  vn2tool sample DIR             作り物の SceDat1.vn2、SceDat2.vn2、Dinar01.vn2 を DIR に書く
                                 （DIR は必要なら作る）。ファイルを置き換えない
      --force                    その名前の既存のファイルを置き換える
  vn2tool fields                 すべての項目の表を出力（Markdown）
  vn2tool --help, vn2tool help   この説明を表示
  vn2tool --version              バージョンを表示
  --language en|ja               この説明の言語（指定がなければ英語）

</translation>
    </message>
</context>
</TS>
