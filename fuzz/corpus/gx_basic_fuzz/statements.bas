DefInt i, total
DefStr names (1 To 3)
For i = 1 To 3
    names (i) = "n" & Str$ (i)
    total = total + i
Next i
If total > 5 Then Print "big" Else Print "small"
While total > 0
    total = total - 2
Wend
Do Until i = 0
    i = i - 1
Loop
